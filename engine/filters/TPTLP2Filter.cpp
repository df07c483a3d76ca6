/*
 * Computes high-pass, band-pass and low-pass outputs together from two integrators and returns the
 * one chosen by mode.
 */
#include "engine/filters/TPTLP2Filter.h"

namespace
{
juce::String tpt2Name (int mode, bool saturate)
{
    const juce::String response = mode == 0 ? "LP 12" : mode == 1 ? "HP 12" : "BP 12";
    return saturate ? response + "T" : response;
}
} // namespace

TPTLP2Filter::TPTLP2Filter (int filterMode, bool saturateStates)
    : SynthFilter (tpt2Name (filterMode, saturateStates), "Topology Preserving Transform"),
      mode (filterMode), saturate (saturateStates)
{
}

void TPTLP2Filter::reset()
{
    s1 = s2 = 0.0f;
    updateCountdown = 0;
}

void TPTLP2Filter::updateCoefficients()
{
    g = prewarpedGain();
    // Resonance must not be zero; higher values mean less damping.
    R = 1.0f / resonance;
    h = 1.0f / (g * g + (R * g + 1.0f));
}

void TPTLP2Filter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                  int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, [this] (StereoLanes x)
    {
        // Solves the feedback loop without a sample of delay. With g = R = 1, h is 1/3, so an
        // input of 1 from rest gives hp = bp = lp = 1/3.
        const StereoLanes hp = (x - R * s1 - g * s1 - s2) * h;
        const StereoLanes t1 = g * hp;
        const StereoLanes bp = t1 + s1;
        s1 = bp + t1;
        const StereoLanes t2 = g * bp;
        const StereoLanes lp = t2 + s2;
        s2 = lp + t2;

        // The outputs are already computed, so saturation reaches the sound only through the next
        // sample's states.
        if (saturate)
        {
            s1 = rationalTanh (2.0f * s1);
            s2 = rationalTanh (2.0f * s2);
        }
        return mode == 0 ? lp : mode == 1 ? hp : bp;
    });
    flushDenormals (s1, s2);
}
