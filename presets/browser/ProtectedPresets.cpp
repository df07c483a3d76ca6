/*
 * Applies the shipped-file test to a library entry and words the two messages shown when a factory
 * preset keeps its tags or rating; both message boxes return at once, so the caller carries on
 * while they are open.
 */
#include "presets/browser/ProtectedPresets.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::presets
{
bool isShippedPreset (const OnePreset& preset, const juce::File& presetsRoot)
{
    return isShippedPresetFile (preset.file, presetsRoot);
}

void explainShippedPresetRefusal (const OnePreset& preset)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Factory Preset",
                                            "\"" + preset.name + "\" came with PYX 2 and keeps its rating and tags. "
                                            "Save it under a new name to rate or tag your own copy.");
}

void explainTagKeptByShippedPresets (const juce::String& tag, int keptBy)
{
    // A count of 1 gives "1 factory preset", a count of 3 gives "3 factory presets".
    const auto presets = keptBy == 1 ? juce::String ("1 factory preset") : juce::String (keptBy) + " factory presets";
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Tag Kept on Factory Presets",
                                            "\"" + tag + "\" was removed from your presets. " + presets
                                                + " came with PYX 2 and keep it, so it stays in the list.");
}
} // namespace pyx::presets
