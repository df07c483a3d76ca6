/*
 * Turns the average of the two channels into a power envelope, the envelope into a gain, and
 * multiplies both channels by the smoothed gain. The setters only store a value and raise
 * needsUpdate; process rebuilds the coefficients before its first sample. A non-zero sample rate
 * has to be set before that, because the coefficients divide by it.
 */
#include "effects/rack/dynamics/BandCompressor.h"

#include <cmath>

namespace
{
void change (float& field, float value, bool& needsUpdate) noexcept
{
    // The old flag is kept, so an unchanged value cannot hide an earlier change; the comparison
    // must come before the assignment.
    needsUpdate = needsUpdate || field != value;
    field = value;
}
} // namespace

void BandCompressor::setSampleRate (double newSampleRate) noexcept
{
    if (newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        needsUpdate = true;
    }
}

void BandCompressor::setThreshold (float decibels) noexcept { change (thresholdDb, decibels, needsUpdate); }
void BandCompressor::setRatio (float newRatio) noexcept { change (ratio, newRatio, needsUpdate); }
void BandCompressor::setAttack (float milliseconds) noexcept { change (attackMs, milliseconds, needsUpdate); }
void BandCompressor::setRelease (float milliseconds) noexcept { change (releaseMs, milliseconds, needsUpdate); }

void BandCompressor::reset() noexcept
{
    powerEnvelope = 0.0f;
    gainEnvelope = 0.0f;
    currentGain = 1.0f;
    state = 1.0f;
}

void BandCompressor::updateIfNeeded() noexcept
{
    if (! needsUpdate)
        return;

    // The factor 1000 lets the times stay in milliseconds. With the 2 pi in k, an envelope has
    // about 0.2% of a step left after the set time.
    const auto k = (1.0f / (float) sampleRate) * -6.2831855f * 1000.0f;
    attackCoeff = std::exp (k / attackMs);
    releaseCoeff = std::exp (k / releaseMs);
    // The detector averages over 20 ms unless the attack is 1.1 ms or shorter, where that
    // averaging would hold the attack back.
    detectorCoeff = attackMs > 1.1f ? std::exp (k / 20.0f) : attackCoeff;
    thresholdPower = std::pow (10.0f, thresholdDb / 10.0f);
    inverseThresholdPower = 1.0f / thresholdPower;
    inverseRatio = 1.0f / ratio;

    const auto G = std::tan (314.1592653589793 / sampleRate);
    a1 = (float) ((G - 1.0) / (G + 1.0));
    b0 = b1 = (float) (G / (G + 1.0));
    needsUpdate = false;
}

void BandCompressor::process (float* left, float* right, int numSamples) noexcept
{
    updateIfNeeded();
    // A ratio of 4 gives -0.375: a power 10 dB over the threshold gets a gain of 10^-0.375, or
    // -7.5 dB, which leaves 2.5 dB over.
    const auto exponent = (inverseRatio - 1.0f) * 0.5f; // power to amplitude

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = std::abs ((left[i] + right[i]) * 0.5f);
        powerEnvelope = detectorCoeff * powerEnvelope + (1.0f - detectorCoeff) * x * x;

        const auto c = powerEnvelope > gainEnvelope ? attackCoeff : releaseCoeff;
        gainEnvelope = gainEnvelope * c + (1.0f - c) * powerEnvelope;

        const auto h = thresholdPower > gainEnvelope ? 1.0f
                                                     : std::pow (gainEnvelope * inverseThresholdPower, exponent);
        currentGain.store (h, std::memory_order_relaxed);

        const auto y = b0 * h + state;
        state = b1 * h - a1 * y;
        left[i] *= y;
        right[i] *= y;
    }
}
