#include "presets/browser/ProtectedPresets.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::presets
{
bool isShippedPreset (const OnePreset& preset, const juce::File& presetsRoot)
{
    return preset.file.isAChildOf (presetsRoot.getChildFile ("Factory"))
           || preset.file.isAChildOf (presetsRoot.getChildFile ("DLC"));
}

void explainShippedPresetRefusal (const OnePreset& preset)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::InfoIcon, "Factory Preset",
                                            "\"" + preset.name + "\" came with PYX 2 and keeps its rating and tags. "
                                            "Save it under a new name to rate or tag your own copy.");
}
} // namespace pyx::presets
