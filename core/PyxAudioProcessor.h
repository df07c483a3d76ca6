#pragma once

#include "core/PluginProcessor.h"
#include "engine/PyxSynth.h"

struct MixerChannelParameters;
struct OscParameters;
struct MultiSamplePatchData;
struct FilterParameters;
struct LfoParameters;
struct EnvelopeParameters;
struct GEnvParameters;

// The synthesizer's processor. It grows section by section; for now it is a
// silent instrument with stereo buses, its identity, its state and its preset
// manager.
class PyxAudioProcessor : public PluginProcessor,
                          public PluginPresetManager::Listener
{
public:
    PyxAudioProcessor();
    ~PyxAudioProcessor() override;

    double getTailLengthSeconds() const override { return 0.0; }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using PluginProcessor::processBlock;

    // No editor yet.
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    bool isBetaVersion() const override { return false; }
    int getBetaNumber() const override { return 7; }
    void writeExtraState (juce::XmlElement& root) override;
    void readExtraState (const juce::XmlElement& root) override;

    void presetChanged (PluginPresetManager* manager, const juce::File& location) override;
    void hasBeenModifiedChanged (PluginPresetManager* manager, bool modified) override;

    // The "Sound Presets" folder of the shared presets folder.
    static juce::File getSoundPresetsFolder();

    //==============================================================================
    // Section parameter definitions. Each is defined beside its record under
    // core/params/ and registers its parameters with the host as it creates them.
    void createMixerChannelParameters (MixerChannelParameters& block,
                                       const juce::String& namePrefix,
                                       const juce::String& idSuffix,
                                       const juce::String& modulationDisplayPrefix,
                                       const juce::String& modulationNamePrefix,
                                       bool registerWithHost);
    void createOscParameters (OscParameters& record, int oscIndex);
    void createSamplerOscParameters (MultiSamplePatchData& slot, int slotIndex, int zoneIndex, bool registerWithHost);
    void createFilterParameters (FilterParameters& record, int filterIndex);
    void createLfoParameters (LfoParameters& record, int lfoIndex);
    void createEnvelopeParameters (EnvelopeParameters& record, const juce::String& label, bool isModulationEnvelope);
    void createGEnvParameters (GEnvParameters& record, int index);

    // "none", then the display names of the filter models in bank order: the
    // texts of the filter type values. Filled before the filter parameters.
    juce::StringArray filterTypeNames;

    // The synthesizer that plays the voices.
    PyxSynth synth;

private:
    void configurePresetManager();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxAudioProcessor)
};

// The plug-in's instance creation, called by the framework's wrappers: a new
// processor holding the factory default sound, owned by the caller.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
