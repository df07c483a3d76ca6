#pragma once

#include <array>
#include <atomic>

// A linked-stereo peak limiter: a two-stage envelope follower, an
// infinite-ratio gain computer, a 100 Hz gain smoother, an optional delay of
// the audio (look-ahead), make-up to just below full scale and a final hard
// or soft clip. Its owner writes threshold, release and look-ahead into it;
// the coefficients follow at the next use. The limiter module owns one, the
// multiband dynamics one per band. Audio thread only, except currentGain,
// which gain-reduction meters read on the message thread. Allocates nothing.
class LookAheadLimiter
{
public:
    static constexpr int ringSize = 4096;
    static constexpr int maximumLookAhead = ringSize - 1;

    LookAheadLimiter() noexcept;

    // Recomputes the coefficients and starts over: envelopes at rest, the
    // smoother at unity gain, the delay lines silent.
    void prepare() noexcept;

    // Stores the rate and enables the limiter; the coefficients follow at the
    // next use, the signal state stays.
    void prepareToPlay (double newSampleRate) noexcept;

    // In place on two channels; nothing at all while disabled.
    void process (float* left, float* right, int numSamples) noexcept;

    // The delay of the audio in samples (coefficients brought up to date first).
    int getLookAheadSamples() noexcept;

    // Each marks the coefficients stale when the value changes.
    void setThreshold (float decibels) noexcept;
    void setRelease (float milliseconds) noexcept;
    void setLookAhead (float milliseconds) noexcept;

    float getThreshold() const noexcept { return thresholdDb; }
    float getRelease() const noexcept { return releaseMs; }
    float getLookAhead() const noexcept { return lookAheadMs; }
    float getMakeupGain() const noexcept { return makeupGain; }

    bool enabled = false;
    bool softClip = false;                 // tanh when set, else a hard clip to +-1
    std::atomic<float> currentGain { 1.0f }; // smoothed gain of the last sample, 1 = no reduction

private:
    void updateCoefficients() noexcept;
    void updateIfNeeded() noexcept;
    void processClip (float* samples, int numSamples) const noexcept;

    double sampleRate = 44100.0;
    bool needsUpdate = true;
    float releaseMs = 300.0f, thresholdDb = -2.0f, lookAheadMs = 2.5f;
    float attackCoeff = 0.0f, releaseCoeff = 0.0f, peakDecayCoeff = 0.0f;
    float thresholdGain = 1.0f, inverseThresholdGain = 1.0f;
    float peakEnvelope = 0.0f, gainEnvelope = 0.0f;
    float makeupGain = 1.0f;
    float a1 = 0.0f, b0 = 0.0f, b1 = 0.0f, smootherState = 0.0f;
    std::array<float, ringSize> leftRing {}, rightRing {};
    int lookAheadSamples = 0;
    int writeIndex = maximumLookAhead;
};
