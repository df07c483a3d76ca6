/*
 * Stores the names and scope it is given; isMacro answers false unless a subclass overrides it.
 */
#include "core/modulation/ModulationDescription.h"

ModulationDescription::ModulationDescription (const juce::String& id, const juce::String& display, bool global)
    : idName (id), displayName (display), isGlobal (global)
{
}

ModulationDescription::~ModulationDescription() = default;

bool ModulationDescription::isMacro() const
{
    return false;
}
