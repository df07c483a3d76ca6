#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

struct MixerChannelParameters;
struct OscParameters;
struct MultiSamplePatchData;
struct FilterParameters;
struct LfoParameters;
struct EnvelopeParameters;
struct GEnvParameters;

// The synthesizer's processor. It grows section by section; for now it is a
// silent instrument with a stereo output.
class PyxAudioProcessor : public juce::AudioProcessor
{
public:
    PyxAudioProcessor();
    ~PyxAudioProcessor() override;

    const juce::String getName() const override { return "PYX 2"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxAudioProcessor)
};
