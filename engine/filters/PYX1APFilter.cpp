#include "engine/filters/PYX1APFilter.h"

#include "core/dsp/VectorOps.h"
#include "engine/filters/AllPassCascade.h"

PYX1APFilter::PYX1APFilter (int poles)
    : SynthFilter ("Allpass " + juce::String (poles) + " Poles", pyx1::categoryName),
      numPoles (juce::jlimit (minPoles, maxPoles, poles))
{
}

void PYX1APFilter::reset()
{
    pyx::vec::clear (inputHistory, numPoles);
    pyx::vec::clear (outputHistory, numPoles);
    updateCountdown = 0;
}

void PYX1APFilter::updateCoefficients()
{
    coefficient = allPassCascade::coefficient (cutoff, sampleRate);
    feedback = allPassCascade::feedback (resonance);
}

void PYX1APFilter::process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
{
    runWithCoefficientPolicy (samples, cutoffs, resonances, numSamples, [this] (float x)
    {
        return allPassCascade::processSample (x, inputHistory, outputHistory, numPoles, coefficient, feedback);
    });
    flushDenormals (inputHistory, numPoles);
    flushDenormals (outputHistory, numPoles);
}
