#pragma once

#include "engine/filters/PYX1FilterCommon.h"

// A cascade of first-order all-pass sections sharing one coefficient, with
// feedback from the last section's previous output to the cascade input.
namespace allPassCascade
{
// The section coefficient for a cutoff, without tangent warping.
inline float coefficient (float cutoff, float sampleRate) noexcept
{
    const float w = cutoff * SynthFilter::pi / sampleRate;
    return (1.0f - w) / (1.0f + w);
}

// The feedback gain: none at resonance 0.025, -0.9999 at 40.
inline float feedback (float resonance) noexcept
{
    return normalisedResonance (resonance) * -0.9999f;
}

// Runs one sample of both channels through numPoles sections and returns the
// last one's output.
inline StereoLanes processSample (StereoLanes x, StereoLanes* inputHistory, StereoLanes* outputHistory, int numPoles,
                                  float coefficient, float feedback) noexcept
{
    StereoLanes v = feedback * outputHistory[numPoles - 1] + x;
    for (int k = 0; k < numPoles; ++k)
    {
        // The bracket is known from the previous sample, so only one multiply
        // and one add lie on the chain through the sections.
        const StereoLanes y = coefficient * v + (coefficient * outputHistory[k] - inputHistory[k]);
        inputHistory[k] = v;
        outputHistory[k] = y;
        v = y;
    }
    return v;
}
} // namespace allPassCascade
