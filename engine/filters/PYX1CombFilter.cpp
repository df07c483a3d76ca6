/*
 * Adds to the input a delayed signal read from a ring, and writes the input plus low-passed
 * feedback back into it. The cutoff sets delay and damping, the resonance the feedback gain. The
 * channels have their own rings but share writeIndex, which moves on only after both have run.
 */
#include "engine/filters/PYX1CombFilter.h"

#include "core/dsp/VectorOps.h"
#include "engine/filters/PYX1FilterCommon.h"

#include <algorithm>
#include <cmath>

static_assert ((PYX1CombFilter::ringSize & (PYX1CombFilter::ringSize - 1)) == 0,
               "the ring index wraps with a mask");

PYX1CombFilter::PYX1CombFilter()
    : SynthFilter ("Comb", pyx1::categoryName)
{
}

void PYX1CombFilter::reset()
{
    for (auto& channel : channels)
    {
        channel.lpState = 0.0;
        pyx::vec::clear (channel.buffer, ringSize);
    }
    writeIndex = 0;
    updateCountdown = 0;
}

void PYX1CombFilter::updateCoefficients()
{
    const float inverseRate = 1.0f / sampleRate;
    halfFreq = std::max (25.0f, cutoff * 0.5f);
    // The delay is four cutoff periods: 1000 Hz at 48 kHz gives a halfFreq of 500 and 192 samples.
    delay = std::min (maxDelay, 1.0 / (double) (inverseRate * halfFreq * 0.5f));
    dampFreq = std::min (20000.0f, 8.0f * halfFreq);
    dampCoef = pyx1::onePoleCoefficient (dampFreq * inverseRate);
    // The gain stays just under 0.5 at a normalised resonance of 1.
    feedbackGain = normalisedResonance (resonance) * 0.5f * 0.999999f;
}

namespace
{
constexpr int ringMask = PYX1CombFilter::ringSize - 1;
} // namespace

forcedinline float PYX1CombFilter::processChannel (Channel& channel, float x, int readIndex, float frac) const noexcept
{
    const auto* buffer = channel.buffer;
    // Interpolates between neighbouring entries, frac weighting the newer one; the mask lets the
    // pair straddle the ring's end.
    const float d = (1.0f - frac) * buffer[readIndex] + frac * buffer[(readIndex + 1) & ringMask];

    channel.lpState = (d - channel.lpState) * dampCoef + channel.lpState;
    // The clamp bounds what recirculates; the output takes d before damping.
    channel.buffer[writeIndex] = std::clamp ((float) channel.lpState * feedbackGain + x, -2.0f, 2.0f);
    return x + d;
}

forcedinline StereoLanes PYX1CombFilter::processSample (StereoLanes x) noexcept
{
    // Both channels read the ring at the same position.
    float pos = (float) writeIndex - (float) delay;
    // One addition is enough because delay is below ringSize: writeIndex 100 with delay 192 gives
    // -92, which becomes 8100.
    if (pos < 0.0f)
        pos += (float) ringSize;
    const float whole = std::floor (pos);
    const float frac = pos - whole;
    const int i = (int) whole & ringMask;   // pos may round up to ringSize itself

    const StereoLanes out (processChannel (channels[0], x.left(), i, frac),
                           processChannel (channels[1], x.right(), i, frac));
    writeIndex = (writeIndex + 1) & ringMask;
    return out;
}

void PYX1CombFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                    int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });

    // Keeps denormals out of the ring.
    for (auto& channel : channels)
        if (std::abs (channel.lpState) < 1.0e-15)
            channel.lpState = 0.0;
}
