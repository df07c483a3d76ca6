#include "engine/filters/PYX1PowerFilter.h"

#include "core/dsp/KernelTargets.h"
#include "engine/filters/PYX1FilterCommon.h"

#include <cmath>

namespace
{
juce::String powerName (int mode, int poles)
{
    const juce::String base = juce::String (poles) + "-Pole Vintage";
    if (mode == 1)
        return base + " HP";
    if (mode == 2)
        return base + " BP";
    return base;
}
} // namespace

PYX1PowerFilter::PYX1PowerFilter (int filterMode, int numPoles)
    : SynthFilter (powerName (filterMode, numPoles), pyx1::categoryName),
      mode (filterMode),
      poles (numPoles)
{
}

void PYX1PowerFilter::reset()
{
    ladderA = {};
    ladderB = {};
    updateCountdown = 0;
}

void PYX1PowerFilter::updateCoefficients()
{
    const float fc = pyx1::clampBelowNyquist (cutoff, sampleRate);
    const float r = normalisedResonance (resonance) * 0.5f * 2.0f;
    w = (r * -0.25f + 1.0f) * ((6.2831855f / sampleRate) * (fc * 0.5f) * 0.5f);
    tune = ((1.873f * w + 0.4955f) * w - 0.649f) * w + 0.9988f;
    h = 1.0f - std::exp (tune * w * -3.1415927f);
    fbGain = r * ((-3.9364f * w + 1.8409f) * w + 0.9968f);
    outGain = r + 1.0f;

    const float h2 = h * h, h4 = h2 * h2;
    powers = { h, h2, h2 * h, h4, 2.0f * fbGain, 2.0f * fbGain * h4 };
}

// Each stage moves by h times (its input - its state), its input being the
// new value of the stage before. Stepped with no input the stages would reach
// p1..p4; the input u adds h^k u to stage k, so every stage is one
// multiply-add from u. The shaper's next argument, 2 v' - 2 fbGain (s4' + s4)
// with s4' = p4 + h^4 u the new fourth stage and s4 the old one (its next
// s4Prev), is kept as held = 2 fbGain (p4 + s4) and u: one multiply-add from
// u too. A refresh of the coefficients starts held again from the states.
forcedinline StereoLanes PYX1PowerFilter::step (Running& ladder, StereoLanes v) const noexcept
{
    const auto& k = powers;
    Ladder& s = ladder.stages;
    const StereoLanes u = rationalTanh ((2.0f * v - ladder.held) - k.feedbackOfInput * ladder.u);

    const StereoLanes p1 = s.s1 - k.h * s.s1;
    const StereoLanes p2 = (p1 - s.s2) * k.h + s.s2;
    const StereoLanes p3 = (p2 - s.s3) * k.h + s.s3;
    const StereoLanes p4 = (p3 - s.s4) * k.h + s.s4;
    ladder.held = k.twoFbGain * (p4 + s.s4);
    ladder.u = u;
    s.s4Prev = s.s4;
    s.s1 = p1 + k.h * u;
    s.s2 = p2 + k.h2 * u;
    s.s3 = p3 + k.h3 * u;
    s.s4 = p4 + k.h4 * u;
    return u;
}

void PYX1PowerFilter::refreshFeedback (Running& ladder) const noexcept
{
    ladder.held = powers.twoFbGain * (ladder.stages.s4 + ladder.stages.s4Prev);
    ladder.u = 0.0f;
}

template <int outputMode, int numPoles>
PYX_KERNEL_WITH_AVX2 void PYX1PowerFilter::processWithTaps (float* left, float* right, const float* cutoffs,
                                                            const float* resonances, int numSamples,
                                                            const FilterSlotStages& around)
{
    Running a { ladderA, {}, {} }, b { ladderB, {}, {} };
    refreshFeedback (a);
    refreshFeedback (b);

    // The low- or high-pass tap of a ladder just stepped with input u.
    const auto passTap = [] (const Ladder& l, StereoLanes u) __attribute__ ((always_inline))
    {
        const StereoLanes lowPass = numPoles == 2 ? l.s1 : l.s2;
        return outputMode == 0 ? lowPass : u - lowPass;
    };
    const auto runPass = [&] (StereoLanes x) __attribute__ ((always_inline))
    {
        const StereoLanes uA = step (a, x);
        const Ladder& l = a.stages;
        if constexpr (outputMode != 0 && outputMode != 1)
            return numPoles == 2 ? l.s1 - l.s2 : l.s2 - 2.0f * l.s3 + l.s4;

        return passTap (b.stages, step (b, passTap (l, uA)));
    };

    runWithCoefficientPolicy (
        left, right, cutoffs, resonances, numSamples, around,
        [&] (StereoLanes x) __attribute__ ((always_inline))
        {
            // The second pass only advances the ladders.
            const StereoLanes result = runPass (x);
            runPass (x);
            return result * outGain;
        },
        [&]
        {
            refreshFeedback (a);
            refreshFeedback (b);
        });

    ladderA = a.stages;
    ladderB = b.stages;
    flushDenormals (ladderA.s1, ladderA.s2, ladderA.s3, ladderA.s4, ladderA.s4Prev);
    flushDenormals (ladderB.s1, ladderB.s2, ladderB.s3, ladderB.s4, ladderB.s4Prev);
}

void PYX1PowerFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                     int numSamples, const FilterSlotStages& around)
{
    const bool fourPoles = poles != 2;
    if (mode == 0)
        fourPoles ? processWithTaps<0, 4> (left, right, cutoffs, resonances, numSamples, around)
                  : processWithTaps<0, 2> (left, right, cutoffs, resonances, numSamples, around);
    else if (mode == 1)
        fourPoles ? processWithTaps<1, 4> (left, right, cutoffs, resonances, numSamples, around)
                  : processWithTaps<1, 2> (left, right, cutoffs, resonances, numSamples, around);
    else
        fourPoles ? processWithTaps<2, 4> (left, right, cutoffs, resonances, numSamples, around)
                  : processWithTaps<2, 2> (left, right, cutoffs, resonances, numSamples, around);
}
