/*
 * Decides by folder and write access which preset files may be rewritten; files at any depth below
 * the two shipped banks are refused.
 */
#include "presets/ShippedPresets.h"

namespace pyx::presets
{
bool isShippedPresetFile (const juce::File& file, const juce::File& presetsRoot)
{
    return file.isAChildOf (presetsRoot.getChildFile ("Factory")) || file.isAChildOf (presetsRoot.getChildFile ("DLC"));
}

bool canRewriteInPlace (const juce::File& file, const juce::File& presetsRoot)
{
    return ! isShippedPresetFile (file, presetsRoot) && file.hasWriteAccess()
           && file.getParentDirectory().hasWriteAccess();
}
} // namespace pyx::presets
