#pragma once

#include "core/parameters/SynthLayout.h"

#include "core/parameters/PluginParameter.h"
#include "core/modulation/PyxModulationDestination.h"
#include "core/modulation/PyxModulationSourceValue.h"
#include "engine/modulation/LFOGenerator.h"
#include "engine/modulation/PyxADSR.h"
#include "engine/modulation/PyxGEnv.h"
#include "engine/modulation/PyxModulationMatrix.h"
#include "engine/voice/PyxSound.h"
#include "engine/voice/PyxVoiceBase.h"
#include "engine/voice/PyxVoiceContext.h"
#include "engine/oscillators/SamplerVoiceOsc.h"
#include "engine/oscillators/WavetableVoiceOsc.h"
#include "engine/filters/SynthFilterBank.h"

#include <array>
#include <atomic>
#include <memory>

class PyxSynth;

// One voice of the synthesiser. It owns everything that runs once per
// sounding note: its state of the three main oscillators and the three
// sampler slots, four stereo filter banks (filter slot s uses bank s for the
// normal signal and 2 + s for the one-shot sampler signal), three LFOs, six ADSR envelopes, three graphical envelopes,
// three voice-wide modulation destinations, four value sources and its two
// matrices over the synthesiser's "ModMatrix" and "MacroMatrix" trees.
//
// A voice taken for another note while it sounds fades out over fadeTimeMs
// and only then starts the new note; the render splits its block at the end
// of the fade, so the new note starts at the exact sample.
//
// Note handling and rendering run on the audio thread under the
// synthesiser's lock and allocate nothing once ensureBufferSize has sized the
// voice for the largest block. parameterChanged runs on the thread that
// changed the parameter and only marks the envelope for the render, which
// applies the new settings at the start of its next span.
class PyxVoice : public PyxVoiceBase,
                 public PluginParameter::Listener
{
public:
    static constexpr int numMainOscillators = pyx::layout::mainOscillators;
    static constexpr int numSamplerSlots = pyx::layout::samplerSlots;
    static constexpr int numFilterSlots = pyx::layout::filterSlots;
    static constexpr int numFilterBanks = 2 * numFilterSlots; // normal and one-shot, per slot, each a stereo pair
    static constexpr int numLfos = pyx::layout::lfos;
    static constexpr int numEnvelopes = PyxVoiceContext::numEnvelopes;
    static constexpr int numGEnvs = pyx::layout::gEnvs;
    static constexpr int ampEnv = 0;
    static constexpr int filterEnv = 1;
    static constexpr int firstModEnv = 2;
    static constexpr int valueSourceRampLength = 512; // aftertouch and channel pressure

    // settings: the process-wide settings' property set ("ADSRhold", the
    // unison pans), read here only.
    PyxVoice (const PyxVoiceContext& context, PyxSynth& synth, juce::PropertySet& settings);
    ~PyxVoice() override;

    //==============================================================================
    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNote, float velocity, juce::SynthesiserSound* sound, int pitchWheel) override;
    void stopNote (float velocity, bool allowTailOff) override;
    // Pitch bend and controllers reach the voice through the synthesiser's sources.
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void aftertouchChanged (int value) override;
    void channelPressureChanged (int value) override;
    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    // An Attack, Decay, Release, Sustain or Curve change reaches the envelope
    // it belongs to, while that envelope runs, from the next span on. Any thread.
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    void restartNote (int midiNote, bool retrigger, float glideMs, float velocity) override;
    void takeOverModulatorStates (const PyxVoiceBase& other) override;
    void rearmActiveSamplerZones() override;
    // Starts the short fade-out, unless one already runs.
    void markRepeatedNote() override;
    WavetableVoiceOsc* getWavetableOsc (int index) noexcept override;
    SamplerVoiceOsc* getSamplerOsc (int index) noexcept override;
    const LFOGenerator* getLfo (int index) const noexcept override;
    const PyxGEnv* getGEnv (int index) const noexcept override;
    void addZoneDestinations (SamplerZoneParameters& zone) override;
    void removeZoneDestinations (SamplerZoneParameters& zone) override;
    void reconnectModulation() override;

    //==============================================================================
    // A note start runs the modulator start twice: when the note starts, and
    // again after the matrices of its first span have run.
    enum class StartPass { first, second };

    // The modulator part of a note start: envelopes, graphical envelopes,
    // LFOs (on the first pass only), velocity gains, filter velocity amounts.
    // sampleIndex is the sample of the modulation buffers read (the note's
    // offset in the block).
    void startModulators (int sampleIndex, float velocity, StartPass pass);

    // Grows the work buffers to at least numSamples samples; when they grow,
    // the matrices' sources and destinations are prepared for as many, and
    // at least for blockCapacity.
    void ensureBufferSize (int numSamples) override;

    // Recomputes the low-passes on the phase-modulation inputs of main
    // oscillators 1 and 2 from their "FM filter" choices.
    void updateFmFilters();

    // Set-up of LFO k and graphical envelope k from their parameters for the
    // span that starts at startSample of the host block.
    void updateLfoSettings (int k, int startSample = 0);
    void updateGEnvSettings (int k, int startSample = 0);

    // Sends an envelope record's times, sustain and curve to envelope (only
    // while it runs), with their modulation at sampleIndex when asked, drifted
    // by "EnvDrift" in the analog styles.
    void applyEnvelopeSettings (PyxADSR& envelope, const EnvelopeParameters& record, bool withModulation, int sampleIndex);
    // Starts envelope with the record's style and the velocity gain times amount.
    void triggerEnvelope (PyxADSR& envelope, const EnvelopeParameters& record, int sampleIndex, float velocity, float amount);

    //==============================================================================
    const PyxVoiceContext& processor;
    PyxSynth& synth;
    int32_t blockCapacity = 512; // samples the modulators are prepared for at note start

    std::array<std::unique_ptr<WavetableVoiceOsc>, numMainOscillators> wavetableOscs;
    std::array<std::unique_ptr<SamplerVoiceOsc>, numSamplerSlots> samplerOscs;
    std::array<SynthFilterBank, numFilterBanks> filterBanks;
    std::array<std::unique_ptr<LFOGenerator>, numLfos> lfos;
    std::array<std::unique_ptr<PyxADSR>, numEnvelopes> envelopes;
    std::array<std::unique_ptr<PyxGEnv>, numGEnvs> gEnvs;
    std::array<float, numFilterSlots> filterVelocityAmount {}; // added to the normalised cutoff
    std::array<float, numFilterSlots> filterKeyTrackOffset {}; // the cutoff is scaled by 1 + offset
    std::unique_ptr<PyxModulationDestination> volumeAll, pitchCoarseAll, pitchFineAll;

    // Work buffers. Signal buses hold the block from index 0, as the
    // envelopes' blocks do; sourceBuffer is indexed like the host buffer.
    juce::AudioBuffer<float> mainBus { 2, 0 };
    juce::AudioBuffer<float> oneShotBus { 2, 0 };   // one-shot sampler slots, added after the amplitude envelope
    juce::AudioBuffer<float> sourceBuffer { 2, 0 };  // the oscillator or sampler slot being rendered
    juce::AudioBuffer<float> scratchBuffer { 2, 0 };
    std::array<juce::AudioBuffer<float>, numFilterSlots> filterInputs { { { 2, 0 }, { 2, 0 } } };
    std::array<juce::AudioBuffer<float>, numFilterSlots> oneShotFilterInputs { { { 2, 0 }, { 2, 0 } } };
    juce::AudioBuffer<float> bypassBus { 2, 0 };
    juce::AudioBuffer<float> oneShotBypassBus { 2, 0 };
    juce::AudioBuffer<float> fmSourceBuffer { 2, 0 };  // mono sums of main oscillators 2 and 3
    // Cutoff (Hz) and resonance of each filter slot in the group being run.
    std::array<juce::AudioBuffer<float>, numFilterSlots> cutoffResBuffers { { { 2, 0 }, { 2, 0 } } };

    bool inSplitRender = false;
    bool fadeBeforeStart = false; // taken for a new note: it starts once the fade-out ends
    bool restartPending = false;  // a mono retrigger waits for the fade-out
    float fadeTimeMs = 5.0f;
    int32_t fadeLength = 256;     // fadeTimeMs in samples, set at note start
    int32_t fadeInPosition = 0;
    int32_t fadeRemaining = 0;
    bool ampFinished = false;     // only one-shot sampler zones may still sound
    bool noteOffReceived = false;
    int32_t pendingNote = 0;
    float pendingVelocity = 0.0f;
    float pendingGlideMs = 0.0f;
    bool pendingRetrigger = false;
    PyxSound* pendingSound = nullptr;

    std::unique_ptr<PyxModulationSourceValue> keytrackSource, velocitySource, afterTouchSource, channelPressureSource;
    std::unique_ptr<PyxModulationMatrix> modMatrix, macroMatrix;
    std::array<FmInputFilter, 2> fmFilters; // on the phase-modulation inputs of main oscillators 1 and 2
    bool secondStartPassPending = false; // the modulator start runs again after the next matrix pass
    float secondStartPassVelocity = 0.0f;
    juce::Random random; // envelope drift

protected:
    // What the sampler slots of one block report to the rest of the render.
    struct SamplerBlockState
    {
        bool oneShotUsed = false;     // a one-shot slot rendered
        bool allSlotsFinished = true; // every rendered slot had all its zones past their end
    };

    // The source stages of the render: main oscillator index (0..2) and
    // sampler slot index (0..2) each add their signal for the span into the
    // filter inputs or the bypass buses.
    virtual void renderMainOscillator (int index, int startSample, int numSamples);
    virtual void renderSamplerSlot (int index, int startSample, int numSamples, SamplerBlockState& state);

private:
    enum class FilterGroup { normal, oneShot };

    // Construction.
    void createVoiceDestinations();
    void registerParameterDestinations();
    void createLfos();
    void createEnvelopes (const juce::PropertySet& settings);
    void createGEnvs();
    void registerWheels();
    void createValueSources();
    void registerArpLanes();
    void addSource (PyxModulationMatrix& matrix, PyxModulationSource* source);
    template <typename Function>
    void forEachEnvelopeSetting (Function&& function) const;

    // Note start, stop and restart.
    // Where a started note glides from.
    struct NoteGlide
    {
        int previousNote;
        bool glide;
        int glideSamples;
    };

    NoteGlide startOscillators (int midiNote, float velocity, float sampleRate);
    void startSamplerSlots (int midiNote, float velocity, float sampleRate, const NoteGlide& glide);
    void setUpNote (int midiNote, float velocity);
    void startFilterBanks (float sampleRate);
    void prepareModulation (int numSamples);
    void startEnvelope (int index, int sampleIndex, float velocity, float amount);
    void startGEnv (int index, int sampleIndex);
    void restartLfo (int index);
    void takeVelocitySensitivities (int sampleIndex);
    void setVelocityGains (int sampleIndex, float velocity);
    void clearNote();
    int indexOf (const PyxADSR& envelope) const noexcept;

    // Rendering.
    void renderSpan (juce::AudioBuffer<float>& output, int startSample, int numSamples);
    void applyChangedEnvelopeSettings();
    void releaseEnvelopes();
    void renderEnvelopes (int startSample, int numSamples);
    void runMatrices (int startSample, int numSamples, bool isLastNote);
    bool modulatesModulatorSettings() const noexcept;
    void updateModulatedModulators (int sampleIndex, int positionInBlock);
    void setLfoRate (int k, float hz, bool lockToHost, int startSample);
    void setGEnvRate (int k, float hz, bool lockToHost, int startSample);
    void clearSourceBuses (int numSamples);
    void addVoicePitch (int startSample, int numSamples);
    void renderSources (int startSample, int numSamples, SamplerBlockState& state);
    void renderFilterGroup (FilterGroup group, int startSample, int numSamples);
    bool prepareFilterSlot (int slot, SynthFilterBank& bank, int startSample, int numSamples);
    FilterSlotPass filterSlotPass (int slot, juce::AudioBuffer<float>& input, int startSample);
    void buildCutoffs (int slot, float* cutoffs, int startSample, int numSamples);
    void buildResonances (int slot, float* resonances, int startSample, int numSamples);
    void moveDriveRamp (int slot, SynthFilterBank& bank, int startSample);
    void addBypassBuses (int numSamples);
    void applyAmplifier (int startSample, int numSamples, bool oneShotUsed);
    static void multiplyByEnvelope (juce::AudioBuffer<float>& bus, const PyxADSR& envelope, int numSamples);
    void applyFadeIn (int numSamples);
    bool isFadingOut() const noexcept;
    void renderFadeOut (juce::AudioBuffer<float>& output, int startSample, int numSamples, const SamplerBlockState& state);
    void finishFadeOut (const SamplerBlockState& state);
    void stopUnlessOneShotSounds (const SamplerBlockState& state);
    void addMainBusTo (juce::AudioBuffer<float>& output, int startSample, int numSamples);

    // Every source registered with either matrix, each once.
    juce::Array<PyxModulationSource*> registeredSources;

    // The style each envelope took at its last trigger.
    std::array<int, numEnvelopes> envelopeStyles {};

    // One bit per envelope whose settings changed since the last span; set
    // by parameterChanged on any thread, taken by the render.
    std::atomic<uint32_t> changedEnvelopeSettings { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxVoice)
};
