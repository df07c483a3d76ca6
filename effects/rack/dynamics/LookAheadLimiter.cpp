/*
 * Follows the louder channel's peak, derives one gain for both channels and applies it to audio
 * read back from two rings. Setters only mark coefficients stale; they are recomputed before the
 * next samples or delay query. Envelopes, smoother and rings carry over between calls, so a block
 * may be processed in pieces, even of one sample.
 */
#include "effects/rack/dynamics/LookAheadLimiter.h"

#include "core/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

LookAheadLimiter::LookAheadLimiter() noexcept
{
    prepare();
}

void LookAheadLimiter::prepare() noexcept
{
    // The coefficients come first because the smoother's resting state is computed from them.
    updateCoefficients();
    needsUpdate = false;
    peakEnvelope = 0.0f;
    gainEnvelope = 0.0f;
    smootherState = (b1 - b0 * a1) / (a1 + 1.0f); // the steady state for a gain of 1
    leftRing.fill (0.0f);
    rightRing.fill (0.0f);
    writeIndex = maximumLookAhead;
}

void LookAheadLimiter::prepareToPlay (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    needsUpdate = true;
    enabled = true;
}

void LookAheadLimiter::setThreshold (float decibels) noexcept
{
    // Keeping an already set flag preserves a change still pending from another setter.
    needsUpdate = needsUpdate || decibels != thresholdDb;
    thresholdDb = decibels;
}

void LookAheadLimiter::setRelease (float milliseconds) noexcept
{
    needsUpdate = needsUpdate || milliseconds != releaseMs;
    releaseMs = milliseconds;
}

void LookAheadLimiter::setLookAhead (float milliseconds) noexcept
{
    needsUpdate = needsUpdate || milliseconds != lookAheadMs;
    lookAheadMs = milliseconds;
}

void LookAheadLimiter::updateCoefficients() noexcept
{
    const auto fs = (float) sampleRate;
    // Each coefficient is exp(-2000 * pi / (rate * ms)), so 300 ms at 44100 Hz gives about
    // 0.999525 and the envelope falls to 1/e in about 48 ms.
    const auto k = (1.0f / fs) * -6.2831855f * 1000.0f;

    attackCoeff = std::exp (k / 0.01f);
    releaseCoeff = std::exp (k / releaseMs);
    peakDecayCoeff = std::exp (k / 10.0f);
    thresholdGain = std::pow (10.0f, thresholdDb / 20.0f);
    inverseThresholdGain = 1.0f / thresholdGain;
    makeupGain = std::pow (10.0f, -thresholdDb / 20.0f) * 0.99999f;

    const auto g = std::tan (314.15927f / fs);
    a1 = (g - 1.0f) / (g + 1.0f);
    b0 = b1 = g / (g + 1.0f);

    // 2.5 ms at 44100 Hz is 110.25, floored to 110; the cap keeps the delay inside the ring.
    lookAheadSamples = std::min ((int) std::floor (fs * lookAheadMs / 1000.0f), maximumLookAhead);
    lookAheadSamples = std::max (lookAheadSamples, 0);
}

void LookAheadLimiter::updateIfNeeded() noexcept
{
    if (needsUpdate)
    {
        updateCoefficients();
        needsUpdate = false;
    }
}

int LookAheadLimiter::getLookAheadSamples() noexcept
{
    updateIfNeeded();
    return lookAheadSamples;
}

void LookAheadLimiter::process (float* left, float* right, int numSamples) noexcept
{
    if (! enabled)
        return;

    updateIfNeeded();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = std::max (std::abs (left[i]), std::abs (right[i]));

        // Peaks are taken over at once; only the decay is smoothed.
        if (x > peakEnvelope)
            peakEnvelope = x;
        else
            peakEnvelope = peakEnvelope * peakDecayCoeff + (1.0f - peakDecayCoeff) * x;

        const auto c = peakEnvelope > gainEnvelope ? attackCoeff : releaseCoeff;
        gainEnvelope = gainEnvelope * c + (1.0f - c) * peakEnvelope;

        // Infinite ratio: the envelope is brought down to the threshold.
        const auto h = thresholdGain > gainEnvelope ? 1.0f : thresholdGain / gainEnvelope;

        // A one-pole low-pass with unity gain at rest: a constant h comes out unchanged, while
        // sudden changes are spread over time.
        const auto gain = b0 * h + smootherState;
        smootherState = b1 * h - a1 * gain;
        currentGain.store (gain, std::memory_order_relaxed);

        leftRing[(size_t) writeIndex] = left[i];
        rightRing[(size_t) writeIndex] = right[i];

        // The write index runs downwards, so older samples lie above it. The mask wraps because
        // the ring size is a power of two: 4000 + 110 gives 14.
        const auto readIndex = (size_t) ((writeIndex + lookAheadSamples) & maximumLookAhead);
        const auto applied = gain * makeupGain;
        left[i] = applied * leftRing[readIndex];
        right[i] = applied * rightRing[readIndex];

        writeIndex = writeIndex == 0 ? maximumLookAhead : writeIndex - 1;
    }

    // The smoothed gain can lag behind a sudden peak, so the clip bounds what overshoots.
    processClip (left, numSamples);
    processClip (right, numSamples);
}

void LookAheadLimiter::processClip (float* samples, int numSamples) const noexcept
{
    if (softClip)
        pyx::vec::tanh (samples, samples, numSamples);
    else
        pyx::vec::clip (samples, samples, -1.0f, 1.0f, numSamples);
}
