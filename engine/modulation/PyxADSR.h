#pragma once

#include "core/modulation/PyxModulationSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <atomic>

// The attack-hold-decay-sustain-release envelope. Every voice owns six (the
// amplitude, filter and four modulation envelopes). It renders one span at a
// time into its block buffer; as a modulation source it hands out spans of
// that buffer.
//
// Four styles:
//   0 "PYX 1"          logarithmic decay and release
//   1 "PYX 2"          power decay and release
//   2 "ANALOG"         power, attack at least 1 ms, decay at least 20 ms, hold
//   3 "PYX 1  ANALOG"  logarithmic, with the same minimums and the hold
// A new style waits for the next trigger, reset or sample-rate change, so a
// sounding note never changes its shape.
//
// Everything runs on the audio thread except construction and the setters of
// the times, sustain level and curve, which a parameter change may also call
// from another thread while the envelope renders: each value they write is a
// single atomic float, so a render sees either the old or the new one.
class PyxADSR : public PyxModulationSource
{
public:
    enum Style { pyx1, pyx2, analog, pyx1Analog };

    explicit PyxADSR (const juce::String& name);

    // Sizes the buffers for blockSize samples. A different sample rate
    // recomputes the stage lengths and silences the envelope.
    void prepare (int blockSize, double sampleRate) override;

    // Renders the next numSamples samples into the block buffer, continuing
    // from where the previous block ended. startSample is where the span
    // begins in the host block. Allocates nothing for blocks no longer than
    // the prepared size.
    void renderBlock (int numSamples, int startSample = 0);

    // Copies the rendered span's samples for destination[startSample ...
    // startSample + numSamples - 1]: the sample at startSample is the block
    // buffer's sample at startSample minus the span's start, so a span read
    // one sample at a time follows the curve. Samples outside the last
    // rendered block read as 0.
    void render (float* destination, int startSample, int numSamples) override;

    //==============================================================================
    // Settings, effective at once: a running stage continues with the new
    // value from where it is.
    void setAttackTime (float seconds) noexcept;
    void setDecayTime (float seconds) noexcept;
    void setReleaseTime (float seconds) noexcept;
    void setHoldTime (float seconds) noexcept;
    // The hold time from the settings key "ADSRhold" (milliseconds, default 0).
    void setHoldTimeFromSettings (const juce::PropertySet& settings);
    // 0..1
    void setSustainLevel (float level) noexcept;
    // 0..1: bends the decay and release from straight (or the gentlest
    // logarithmic curve) to the steepest.
    void setCurve (float curveAmount) noexcept;
    // 0..3 (limited); used from the next trigger, reset or sample-rate change.
    void setStyle (int newStyle) noexcept;

    //==============================================================================
    // Starts the attack from level 0 (also while sounding or releasing), with
    // every output sample multiplied by gain.
    void trigger (float gain) noexcept;
    // Releases from the current level; nothing while already releasing.
    void startRelease() noexcept;
    // Stops the envelope and takes up a pending style.
    void reset() noexcept;
    // Takes over other's settings and progress, so that this envelope
    // continues exactly where other is.
    void copyStateFrom (const PyxADSR& other) noexcept;

    bool isActive() const noexcept  { return state.active; }
    // The last level before the gain, 0..1.
    float getLevel() const noexcept { return state.level; }

    // The trigger gain of a note of velocity 0..1 for a velocity sensitivity
    // of -1..1 (limited), times amountFactor (1 for the amplitude and filter
    // envelopes, 2 * amount - 1 for a modulation envelope). At sensitivity 1
    // a velocity of 100/127 gives 1.
    static float triggerGain (float velocity, float sensitivity, float amountFactor = 1.0f) noexcept;

    // The last rendered block, from index 0.
    const juce::AudioBuffer<float>& getBlock() const noexcept { return blockBuffer; }
    // True when every sample of the last rendered block has the value of its
    // first (silence, or the sustain level for the whole block).
    bool isBlockConstant() const noexcept { return constantLength > 0 && constantLength >= blockBuffer.getNumSamples(); }

private:
    // A float that one thread may write while another reads it.
    class SharedFloat
    {
    public:
        SharedFloat (float initial = 0.0f) noexcept : value (initial) {}
        SharedFloat (const SharedFloat& other) noexcept : value ((float) other) {}
        SharedFloat& operator= (const SharedFloat& other) noexcept { return *this = (float) other; }
        SharedFloat& operator= (float newValue) noexcept { value.store (newValue, std::memory_order_relaxed); return *this; }
        operator float() const noexcept { return value.load (std::memory_order_relaxed); }

    private:
        std::atomic<float> value;
    };

    // Everything but the buffers: what copyStateFrom takes over.
    struct State
    {
        SharedFloat sampleRate;
        SharedFloat attackTime, decayTime, releaseTime;          // seconds
        SharedFloat attackSamples, decaySamples, releaseSamples; // the times * sampleRate
        SharedFloat releaseStep;                                 // 1 / releaseSamples, 1 without a release
        SharedFloat holdTime, holdSamples;
        SharedFloat curve { -1.0f };                             // -1 until a curve is set
        SharedFloat decayExponent, releaseExponent;              // 1 + 9 curve^2, always equal
        SharedFloat sustainLevel, decayRange;                    // decayRange = 1 - sustainLevel
        float releaseStartLevel = 0.0f;
        float peakGain = 1.0f;
        bool active = false;
        bool releasing = false;
        double position = 0.0; // samples since the trigger, or since the release began
        float level = 0.0f;    // before peakGain
        int style = pyx1;
        int pendingStyle = pyx2;
        bool styleChangePending = false;
    };

    State state;
    juce::AudioBuffer<float> blockBuffer { 1, 0 };
    int blockStart = 0; // where the last rendered span begins in the host block
    // The first constantLength samples of the block buffer hold constantValue,
    // so that a block of the same value need not be written again.
    float constantValue = 0.0f;
    int constantLength = 0;

    void setTime (SharedFloat& time, SharedFloat& samples, float seconds) noexcept;
    void updateReleaseStep() noexcept;
    void restart() noexcept;
    void renderAttackToSustain (float* out, int numSamples) noexcept;
    void renderRelease (float* out, int numSamples) noexcept;
    void scaleByPeakGain (float* out, int numSamples) const noexcept;
    void fillConstant (float* out, float value, int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxADSR)
};
