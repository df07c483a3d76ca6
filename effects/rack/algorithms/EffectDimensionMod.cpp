/*
 * Each channel's input is written into a ring and read back at a delay swept by a triangle LFO,
 * with part of the read returned to the ring. The delayed signals also pass a high-pass and are
 * crossed between the outputs. Within a sample the read must come before the write, as the write
 * uses the feedback value that the read leaves behind. Both rings share one falling write index,
 * and both LFOs advance by the same step.
 */
#include "effects/rack/algorithms/EffectDimensionMod.h"

#include <cmath>

using namespace pyx::fx;

namespace
{
constexpr int ringMask = EffectDimensionMod::ringSize - 1;
// At the full delay the target is 4095 and the older neighbour lies 4096 slots on, which wraps to
// the write slot itself. That slot still holds its oldest sample only because the read precedes
// the write.
constexpr float maxDelaySamples = 4094.0f;
} // namespace

EffectDimensionMod::EffectDimensionMod()
{
    addRangedParameter ("Min delay", sampleTime, milliseconds, 0, ringSize, 0.05f);
    addRangedParameter ("Max delay", sampleTime, milliseconds, 0, ringSize, 0.12f);
    addParameter ("Rate", 2, 0.12f);
    addParameter ("Feedback", 5, 0.6f);
    addParameter ("Cutoff", 0, 0.1f);
    addParameter ("Dry/Wet", 4, 0.5f);
    addParameter ("HPF Out", 12, 0.0f);

    description = { "Dimension Mod", "Modulation", "DIMO", 3, midnightOf (2014, 10, 26) };
}

void EffectDimensionMod::reset()
{
    leftLine = {};
    rightLine = {};
    leftLine.lfoPhase = 1.0f;
    // Both phases advance equally, so the half cycle set here persists.
    rightLine.lfoPhase = 1.0f + pi;
    writeIndex = ringSize - 1;
}

void EffectDimensionMod::updateCoefficients()
{
    feedback = delayFeedbackOf (getNormalisedValue (feedbackRow));
    rateHz = (float) (double) getParameterValue (rateRow);
    minDelay = getNormalisedValue (minDelayRow) * maxDelaySamples;
    // The two limits are independent: a maximum below the minimum only turns the sweep upside
    // down, and the target still stays between them.
    maxDelay = getNormalisedValue (maxDelayRow) * maxDelaySamples;
    mix = MixGains (getNormalisedValue (dryWetRow));
    // The bottom of the row switches the crossing off entirely; elsewhere the value is in dB, so
    // -6 gives about 0.5.
    crossGain = getNormalisedValue (crossLevelRow) == 0.0f
                  ? 0.0f : std::pow (10.0f, (float) (double) getParameterValue (crossLevelRow) / 20.0f);
    smoothing = OnePoleLowPass::delaySmoother (sampleRate);

    const auto a = cornerTangent ((float) (double) getParameterValue (cutoffRow), sampleRate);
    // With these coefficients the filter blocks a constant signal and has a gain of 1 at half the
    // sample rate.
    hpB0 = 1.0f / (a + 1.0f);
    hpA1 = (a - 1.0f) * hpB0;
}

float EffectDimensionMod::Line::read (int w, float phase, float minimum, float maximum, const OnePoleLowPass& smoothing) noexcept
{
    const auto target = (triangleOf (phase) * 0.5f + 0.5f) * (maximum - minimum) + minimum + 1.0f;
    // Smoothing the delay itself makes changed rows and the corners of the triangle glide instead
    // of jumping the read position.
    const auto delay = smoothing.process (target, smoother);
    const auto k = wholeSamplesOf (delay);
    // This is one minus the fraction: a delay of 10.25 gives k = 10 and c = 0.75.
    const auto c = (float) k - delay + 1.0f;
    const auto newer = ring[(size_t) ((w + k) & ringMask)];
    const auto older = ring[(size_t) ((w + k + 1) & ringMask)];
    const auto y = newer * c + older - c * interpolation;

    // What goes back into the ring stays within its two neighbours: an
    // all-pass read swept fast can gain energy, and with high feedback the
    // loop would grow without bound.
    const auto bound = std::fmax (std::abs (newer), std::abs (older));
    // With neighbours 0.5 and -0.25 the bound is 0.5, so a read of -0.8 is fed back as -0.5.
    fedBack = std::abs (y) > bound ? std::copysign (bound, y) : y;
    // The all-pass recursion needs its own unlimited output; only the feedback path takes the
    // limited value.
    interpolation = y;
    return y;
}

float EffectDimensionMod::highPassOf (float y, float& state) const noexcept
{
    const auto h = hpB0 * y + state;
    // The state carries the previous input and output, so it must be updated after h and kept
    // separately for each channel.
    state = -hpB0 * y - hpA1 * h;
    return h;
}

void EffectDimensionMod::renderStereo (float* left, float* right, int numSamples, const Position&, bool rightFromLeft) noexcept
{
    const auto inc = rateHz * twoPi / (float) sampleRate;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto offset = (float) i * inc;

        // The stored phase is that of the call's first sample; subtracting a cycle from it
        // corrects the rest of the call too.
        if (offset + leftLine.lfoPhase > twoPi)
            leftLine.lfoPhase -= twoPi;
        if (offset + rightLine.lfoPhase > twoPi)
            rightLine.lfoPhase -= twoPi;

        // The inputs are copied first because left[i] is overwritten below, and with rightFromLeft
        // it is also the right input.
        const auto xL = left[i];
        const auto xR = rightFromLeft ? left[i] : right[i];
        const auto yL = leftLine.read (writeIndex, offset + leftLine.lfoPhase, minDelay, maxDelay, smoothing);
        const auto yR = rightLine.read (writeIndex, offset + rightLine.lfoPhase, minDelay, maxDelay, smoothing);

        leftLine.ring[(size_t) writeIndex] = xL - feedback * leftLine.fedBack;
        rightLine.ring[(size_t) writeIndex] = xR - feedback * rightLine.fedBack;

        const auto hL = highPassOf (yL, leftLine.highPass);
        const auto hR = highPassOf (yR, rightLine.highPass);
        left[i] = xL * mix.dry + yL * mix.wet - hR * crossGain * mix.wet;
        right[i] = xR * mix.dry + yR * mix.wet - hL * crossGain * mix.wet;

        writeIndex = writeIndex < 1 ? ringSize - 1 : writeIndex - 1;
    }

    leftLine.lfoPhase += (float) numSamples * inc;
    rightLine.lfoPhase += (float) numSamples * inc;
}

// The left half on one channel, its own high-passed signal added.
void EffectDimensionMod::renderMono (float* samples, int numSamples, const Position&) noexcept
{
    const auto inc = rateHz * twoPi / (float) sampleRate;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto offset = (float) i * inc;

        if (offset + leftLine.lfoPhase > twoPi)
            leftLine.lfoPhase -= twoPi;

        const auto x = samples[i];
        const auto y = leftLine.read (writeIndex, offset + leftLine.lfoPhase, minDelay, maxDelay, smoothing);
        leftLine.ring[(size_t) writeIndex] = x - feedback * leftLine.fedBack;
        const auto h = highPassOf (y, leftLine.highPass);
        samples[i] = x * mix.dry + y * mix.wet + h * crossGain * mix.wet;

        writeIndex = writeIndex < 1 ? ringSize - 1 : writeIndex - 1;
    }

    leftLine.lfoPhase += (float) numSamples * inc;
    // The right phase advances although its line is not read here, which keeps it half a cycle
    // from the left.
    rightLine.lfoPhase += (float) numSamples * inc;
}
