/*
 * Implements a one-pole low-pass whose single integrator state is kept per stereo lane and carried
 * between blocks.
 */
#include "engine/filters/TPTLP1Filter.h"

TPTLP1Filter::TPTLP1Filter()
    : SynthFilter ("LP 6", "Topology Preserving Transform")
{
}

void TPTLP1Filter::reset()
{
    s = 0.0f;
    updateCountdown = 0;
}

void TPTLP1Filter::updateCoefficients()
{
    const float g = prewarpedGain();
    G = g / (1.0f + g);
}

void TPTLP1Filter::processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                  int numSamples, const FilterSlotStages& around)
{
    runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, [this] (StereoLanes x)
    {
        // With G = 0.5 and s = 0, an input of 1 gives v = 0.5, y = 0.5 and s = 1; a second 1 gives
        // y = 1.
        const StereoLanes v = (x - s) * G;
        const StereoLanes y = v + s;
        s = y + v;
        return y;
    });
    flushDenormals (s);
}
