/*
 * Solves a four-stage ladder with feedback directly for its output, without a delay in the loop,
 * then advances the stage states from that result. The mode decides where the input enters, while
 * the stages and coefficients are shared. Because xp is replaced only at the end of processSample,
 * a sample is first heard one step later.
 */
#include "engine/filters/SallenKeyFilter.h"

namespace
{
juce::String ladderName (int mode)
{
    return mode == 0 ? "Ober - LP" : mode == 1 ? "Ober - HP" : "Ober - BP";
}
} // namespace

SallenKeyFilter::SallenKeyFilter (int filterMode)
    : SynthFilter (ladderName (filterMode), "Other filters"), mode (filterMode)
{
}

void SallenKeyFilter::reset()
{
    xp = q1 = q2 = q3 = q4 = 0.0f;
    updateCountdown = 0;
}

void SallenKeyFilter::updateCoefficients()
{
    g = prewarpedGain();
    // At a normalised resonance of 1 this is about 3.91, just under the 4 at which a linear
    // four-pole ladder starts to oscillate by itself.
    k = normalisedResonance (resonance) * 4.4444447f * 0.88f;
    g2 = 2.0f * g;
    G = 1.0f / (g + 1.0f);
    G1 = G * g;
    G1sq = G1 * G1;
    G1cube = G1 * G1sq;
    G1four = G1sq * G1sq;
    // The output y depends on u, which depends on y again; dividing by 1 + k G1^4 resolves that
    // loop in closed form.
    h = 1.0f / (G1four * k + 1.0f);
}

forcedinline StereoLanes SallenKeyFilter::processSample (StereoLanes x) noexcept
{
    // Low-pass feeds the input into the first stage, high-pass into the sum
    // of the fourth and band-pass into the sum of the second.
    const bool bandPass = mode != 0 && mode != 1;
    // The clipped value also replaces q1 in its update below, so the limit acts on the stage's
    // memory.
    const StereoLanes q1c = min (max (q1, -1.0f), 1.0f);
    const StereoLanes stages = G1cube * q1c + G1sq * q2 + G1 * q3 + q4;

    StereoLanes y, u;
    if (mode == 0)
    {
        y = (G1four * xp + G * stages) * h;
        u = xp - k * y;
    }
    else
    {
        y = G * (stages + (bandPass ? G1sq * xp : xp)) * h;
        u = -k * y;
    }

    const StereoLanes o1 = (g * u + q1c) * G;
    const StereoLanes o2 = (g * o1 + (bandPass ? q2 + xp : q2)) * G;
    const StereoLanes o3 = (g * o2 + q3) * G;

    // Trapezoidal integration: each state moves by 2 g times its stage's input minus its output.
    q1 = q1c + g2 * (u - o1);
    q2 += g2 * (o1 - o2);
    q3 += g2 * (o2 - o3);
    q4 += g2 * (o3 - y);
    xp = x;

    // Feedback lowers the low-pass's steady level to 1 / (1 + k) of the input; with k = 3 a
    // quarter remains, and the factor 4 restores it.
    return mode == 0 ? (k + 1.0f) * y : y;
}

void SallenKeyFilter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                     int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around,
                              [this] (StereoLanes x) { return processSample (x); });
    flushDenormals (xp, q1, q2, q3, q4);
}
