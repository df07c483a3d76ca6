/*
 * Hands names and scope to the base; modulationBuffer starts without samples.
 */
#include "core/modulation/PyxModulationDestination.h"

PyxModulationDestination::PyxModulationDestination (const juce::String& id, const juce::String& display, bool global)
    : ModulationDescription (id, display, global)
{
}
