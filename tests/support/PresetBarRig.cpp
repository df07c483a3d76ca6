/*
 * Puts a processor and a preset bar on top of a presets folder that the test fills. Files are
 * added first, then rescan lets the library pick them up, and entryNamed finds them afterwards.
 * Both waits keep the message loop running until a condition holds.
 */
#include "support/PresetBarRig.h"

#include "core/PyxAudioProcessor.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/PresetFiles.h"

namespace pyx::test
{
PresetBarRig::PresetBarRig()
    : processor (makeProcessor()),
      soundPresets (PyxAudioProcessor::getSoundPresetsFolder())
{
    editor.setSize (1054, 785);
    // The browser state is shared through the settings: each rig starts from the defaults.
    processor->settings.removeValue (PyxPresetBarComponent::browserStateKey);
    bar = std::make_unique<PyxPresetBarComponent> (*processor, editor);
}

PresetBarRig::~PresetBarRig()
{
    // The bar was built on the processor, so it goes first, and the folder is deleted once both
    // are gone.
    bar.reset();
    processor.reset();
    soundPresets.deleteRecursively();
}

juce::File PresetBarRig::addPreset (const juce::String& relativePath, const Attributes& header)
{
    return writeCurrentLayoutPreset (soundPresets.getChildFile (relativePath), header);
}

bool PresetBarRig::rescan (int count)
{
    auto& library = *processor->presetsList;
    // Taken before the scan is asked for; read later, it could already be the new generation and
    // the wait would miss the change.
    const auto before = library.getGeneration();
    library.rescan (processor->getPresetManager().getCurrentPresetFile());
    return runMessageLoopUntil ([&]
    {
        return library.getGeneration() != before && library.getAllPresets().size() == count;
    });
}

OnePreset::Ptr PresetBarRig::entryNamed (const juce::String& name) const
{
    for (auto* preset : processor->presetsList->getAllPresets())
        if (preset->name == name)
            return preset;

    return {};
}

bool PresetBarRig::waitForCurrentFile (const juce::File& file)
{
    auto& manager = processor->getPresetManager();
    return runMessageLoopUntil ([&]
    {
        // The loaded file alone is not enough: the button must also show the name the bar makes
        // for it.
        return manager.getCurrentPresetFile() == file && bar->presetComboBox.getButtonText() == bar->makePresetName();
    });
}
} // namespace pyx::test
