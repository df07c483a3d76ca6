#pragma once

#include "core/PyxAudioProcessor.h"
#include "engine/voice/PyxVoice.h"

#include <memory>
#include <vector>

namespace pyx::test
{
// A voice whose first main oscillator plays a constant level that tells the
// note it sounds (note / 100) into filter input 1, so that the voice's own
// stages (envelopes, amplifier, fades, note changes) are what shapes the
// output. The sounding note changes when a note start or a mono move
// reaches the oscillators, not while the voice still fades out the old one.
// Each oscillator call is recorded with what the voice had prepared by then.
class SignalTestVoice : public PyxVoice
{
public:
    struct OscillatorCall
    {
        int index;
        int startSample;
        float voicePitch;        // the voice pitch offset at startSample
        bool secondPassPending;  // the note start's second pass had not run yet
        bool filterInputsClear;  // both filter inputs were clear
        float ampEnvelope;       // the amplitude envelope's first sample of the block
    };

    SignalTestVoice (const PyxVoiceContext& context, PyxSynth& owner, juce::PropertySet& settings);

    static float levelOf (int note) noexcept { return (float) note / 100.0f; }

    void startNote (int midiNote, float velocity, juce::SynthesiserSound* sound, int pitchWheel) override;
    void restartNote (int midiNote, bool retrigger, float glideMs, float velocity) override;

    int soundingNote = -1;

    std::vector<OscillatorCall> calls; // the first 1024 calls, recorded without allocating
    bool recordCalls = true;

protected:
    void renderMainOscillator (int index, int startSample, int numSamples) override;
};

// A processor's parameter records wired into a voice context, three curves
// standing in for its graphical envelopes, a host position, a settings set
// and a synthesiser of its own, to which tests add voices.
class VoiceTestRig
{
public:
    explicit VoiceTestRig (double sampleRate = 48000.0, int blockSize = 512);

    // Adds a voice built on the rig's context and sizes it for the block.
    template <typename Voice = SignalTestVoice>
    Voice& addVoice()
    {
        auto* voice = new Voice (context, synth, settings);
        synth.addVoice (voice);
        voice->ensureBufferSize (blockSize);
        return *voice;
    }

    // Sets a parameter by its real value.
    static void setReal (PluginParameter& parameter, float value);

    // Every envelope rises at once to its full level and stays there while
    // the key is held (style "PYX 2", no attack, no decay, full sustain,
    // shortest release), with no velocity sensitivity.
    void useFlatEnvelopes();

    // Gives zone 0 of sampler slot `slot` the table and fills its block data
    // the way the processor does with every parameter at rest: unit gain,
    // centred, untuned, into filter slot 1, the whole sample, no high-pass,
    // every key and velocity, root key 60, each note from the start.
    // Returns the zone.
    PyxSamplerOscData& giveSamplerZone (int slot, const PyxSamplerTable::Ptr& table, bool loop = true);

    // Renders numSamples into a cleared stereo buffer through voice alone.
    juce::AudioBuffer<float> render (PyxVoice& voice, int numSamples, int startSample = 0);

    PyxAudioProcessor processor;
    std::array<std::unique_ptr<PyxGEnv>, 3> curves;
    juce::AudioPlayHead::CurrentPositionInfo host;
    juce::PropertySet settings;
    PyxVoiceContext context;
    const int blockSize;
    PyxSynth synth;
};
} // namespace pyx::test
