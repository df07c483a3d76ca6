/*
 * Two integrator states, low and band, are advanced by two identical passes per input sample, and
 * the type picks which output of the first pass is heard. updateCoefficients supplies the step
 * size f, the damping q and an input scale that falls as resonance rises. With saturation on, the
 * shaped band is itself the stored state, so it alters the following passes and not just the
 * output.
 */
#include "engine/filters/PYX1VASFilter.h"

#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

namespace
{
juce::String vasName (int type, bool saturated)
{
    static const char* const names[] = { "2-Pole", "2-Pole HP", "2-Pole BP" };
    const juce::String base = juce::isPositiveAndBelow (type, 3) ? names[type] : "2-Pole Notch";
    return saturated ? base + " + saturated" : base;
}
} // namespace

PYX1VASFilter::PYX1VASFilter (int filterType, bool saturate)
    : SynthFilter (vasName (filterType, saturate), pyx1::categoryName),
      type (filterType),
      saturated (saturate)
{
}

void PYX1VASFilter::reset()
{
    low = band = {};
    updateCountdown = 0;
}

void PYX1VASFilter::updateCoefficients()
{
    // This is the step of a single pass: 1000 Hz at 44.1 kHz gives about 0.0712, and the two
    // passes together cover roughly 2 pi fc / fs.
    f = std::sin (pi * pyx1::clampBelowNyquist (cutoff, sampleRate) / sampleRate);
    // At a normalised resonance of 1, q is still 0.03, which leaves some damping, and scale drops
    // to about 0.17.
    q = 1.0f - normalisedResonance (resonance) * 0.97f;
    scale = std::sqrt (q);
}

template <typename Value>
Value PYX1VASFilter::saturate (Value v) noexcept
{
    using std::abs, std::copysign;
    const Value a = abs (v);
    // The shortcut needs both lanes within the straight part; otherwise the selects below decide
    // for each lane.
    if (! anyLane (a > 0.125f))
        return v; // the curve starts straight

    const Value over = a - 0.125f;
    const Value bend = over / 1.125f;
    // For a = 0.5, over is 0.375 and bend 0.333, giving 0.375 / 1.111 + 0.125 = 0.4625.
    const Value bent = over / (bend * bend + 1.0f) + 0.125f;
    return copysign (select (a > 1.0f, 0.5625f, select (a > 0.125f, bent, a)), v);
}

template float PYX1VASFilter::saturate (float) noexcept;
template StereoLanes PYX1VASFilter::saturate (StereoLanes) noexcept;

forcedinline PYX1VASFilter::PassOutput PYX1VASFilter::pass (StereoLanes x) noexcept
{
    // low moves with the old band, high uses that new low, and band then moves with the new high;
    // reordering these changes the filter.
    low = low + f * band;
    const StereoLanes high = scale * x - low - q * band;
    band = f * high + band;
    if (saturated)
        band = saturate (band);
    return { low, high, band };
}

forcedinline StereoLanes PYX1VASFilter::processSample (StereoLanes x) noexcept
{
    const auto first = pass (x);
    pass (x);

    switch (type)
    {
        case 0:  return first.low;
        case 1:  return first.high;
        case 2:  return first.band;
        // Low and high have opposite signs around the cutoff and cancel there, which makes the
        // notch.
        default: return first.low + first.high;
    }
}

void PYX1VASFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                   int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (low, band);
}
