#include "engine/filters/PYX1PowerFilter.h"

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
}

forcedinline StereoLanes PYX1PowerFilter::step (Ladder& ladder, StereoLanes v) const noexcept
{
    const StereoLanes u = rationalTanh (2.0f * (v - fbGain * (ladder.s4 + ladder.s4Prev)));
    ladder.s4Prev = ladder.s4;
    ladder.s1 = (u - ladder.s1) * h + ladder.s1;
    ladder.s2 = (ladder.s1 - ladder.s2) * h + ladder.s2;
    ladder.s3 = (ladder.s2 - ladder.s3) * h + ladder.s3;
    ladder.s4 = (ladder.s3 - ladder.s4) * h + ladder.s4;
    return u;
}

void PYX1PowerFilter::flushLadder (Ladder& ladder) noexcept
{
    flushDenormals (ladder.s1, ladder.s2, ladder.s3, ladder.s4, ladder.s4Prev);
}

forcedinline StereoLanes PYX1PowerFilter::passTap (const Ladder& ladder, StereoLanes u) const noexcept
{
    const StereoLanes lowPass = poles == 2 ? ladder.s1 : ladder.s2;
    return mode == 0 ? lowPass : u - lowPass;
}

forcedinline StereoLanes PYX1PowerFilter::runPass (StereoLanes x) noexcept
{
    const StereoLanes uA = step (ladderA, x);
    if (mode != 0 && mode != 1)
        return poles == 2 ? ladderA.s1 - ladderA.s2
                          : ladderA.s2 - 2.0f * ladderA.s3 + ladderA.s4;

    const StereoLanes tap = passTap (ladderA, uA);
    const StereoLanes uB = step (ladderB, tap);
    return passTap (ladderB, uB);
}

forcedinline StereoLanes PYX1PowerFilter::processSample (StereoLanes x) noexcept
{
    const StereoLanes result = runPass (x);
    runPass (x);
    return result * outGain;
}

void PYX1PowerFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                     int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushLadder (ladderA);
    flushLadder (ladderB);
}
