#pragma once

#include <atomic>

// The compressor of one band of the multiband dynamics: an RMS-style power
// detector, a peak attack/release cell on the power, a static curve above the
// threshold and a 100 Hz gain smoother, one gain for both channels. Audio
// thread, except currentGain, which the editor's meter reads.
class BandCompressor
{
public:
    void setSampleRate (double newSampleRate) noexcept;
    // Each marks the coefficients stale when the value changes.
    void setThreshold (float decibels) noexcept;
    void setRatio (float newRatio) noexcept;
    void setAttack (float milliseconds) noexcept;
    void setRelease (float milliseconds) noexcept;

    // Envelopes at rest, the smoother at unity gain.
    void reset() noexcept;

    void process (float* left, float* right, int numSamples) noexcept;

    float getRatio() const noexcept { return ratio; }

    std::atomic<float> currentGain { 1.0f }; // unsmoothed gain of the last sample

private:
    void updateIfNeeded() noexcept;

    double sampleRate = 0.0;
    bool needsUpdate = false;
    float attackCoeff = 0.0f, releaseCoeff = 0.0f, detectorCoeff = 0.0f;
    float thresholdPower = 0.0f, inverseThresholdPower = 0.0f, inverseRatio = 0.0f;
    float powerEnvelope = 0.0f, gainEnvelope = 0.0f;
    float a1 = 0.0f, b0 = 0.0f, b1 = 0.0f, state = 0.0f;
    float thresholdDb = 0.0f, ratio = 1.0f, attackMs = 1.0f, releaseMs = 200.0f;
};
