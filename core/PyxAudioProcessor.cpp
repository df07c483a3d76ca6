#include "core/PyxAudioProcessor.h"

#include "core/Folders.h"

namespace
{
const char* const templatesPath = "Factory/PYX 2 Factory/Templates";
const char* const factorySoundPath = "Factory/PYX 2 Factory/Leads/A Beautiful Dread Lead.SndPr";
} // namespace

PyxAudioProcessor::PyxAudioProcessor()
    : PluginProcessor (BusesProperties()
                           .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                           .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    configurePresetManager();
}

PyxAudioProcessor::~PyxAudioProcessor()
{
    getPresetManager().removeListener (this);
}

juce::File PyxAudioProcessor::getSoundPresetsFolder()
{
    return getPresetsFolder().getChildFile ("Sound Presets");
}

void PyxAudioProcessor::configurePresetManager()
{
    auto& manager = getPresetManager();
    const auto soundPresets = getSoundPresetsFolder();
    const auto templates = soundPresets.getChildFile (templatesPath);
    const auto initTemplate = templates.getChildFile ("- INIT -.SndPr");

    manager.setDefaultPresetFile (initTemplate.existsAsFile() ? initTemplate : templates.getChildFile ("Default.SndPr"));

    if (soundPresets.isDirectory())
        manager.setPresetsRootFolder (soundPresets);

    manager.setPresetFileExtension (".SndPr");
    manager.addListener (this); // the listener list keeps each listener once
}

void PyxAudioProcessor::prepareToPlay (double, int) {}

void PyxAudioProcessor::releaseResources() {}

void PyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

void PyxAudioProcessor::writeExtraState (juce::XmlElement&) {}

void PyxAudioProcessor::readExtraState (const juce::XmlElement&) {}

void PyxAudioProcessor::presetChanged (PluginPresetManager*, const juce::File&) {}

void PyxAudioProcessor::hasBeenModifiedChanged (PluginPresetManager*, bool) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PyxAudioProcessor();
    const auto wasLoading = processor->loading.exchange (true);

    auto& manager = processor->getPresetManager();
    const auto factorySound = PyxAudioProcessor::getSoundPresetsFolder().getChildFile (factorySoundPath);
    manager.setCurrentPresetFile (factorySound.existsAsFile() ? factorySound : manager.getDefaultPresetFile());

    processor->loading = wasLoading;
    return processor;
}
