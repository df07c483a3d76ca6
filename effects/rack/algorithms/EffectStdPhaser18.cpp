/*
 * The input runs through a series of all-pass stages per channel and is mixed with the dry signal,
 * so that their phase differences carve moving notches. For each sample the LFO step comes first
 * and, on every eighth, recomputes the stage coefficients of both chains; then the chains run.
 * After the loop the block's phase advance is stored and unused stages are cleared. The refresh
 * counter and the phase carry over between calls, so the sweep does not depend on the block
 * length.
 */
#include "effects/rack/algorithms/EffectStdPhaser18.h"

#include "effects/rack/algorithms/ModulationMath.h"

using namespace pyx::fx;

EffectStdPhaser18::EffectStdPhaser18()
{
    addParameter ("Amount", 4, 0.12f);
    addParameter ("Rate", 2, 0.12f);
    addParameter ("Feedback", 4, 0.0f);
    addParameter ("Dry/Wet", 4, 0.5f);
    // The lower limit matters: updateStages divides by the count less one. The upper limit is the
    // size of the stage arrays.
    addRangedParameter ("Num APFs", integer, noUnit, 2, 18, 0.2f);
    addParameter ("Min Freq", 0, 0.3f);
    addParameter ("Max Freq", 0, 0.66f);
    addRangedParameter ("Phase", linear, degrees, 0.0, 180.0, 0.5f);

    description = { "Std Phaser 18", "Modulation", "STPH", 3, midnightOf (2014, 12, 8) };
}

void EffectStdPhaser18::reset()
{
    lfoPhase = 0.0f;
    leftChain = {};
    rightChain = {};
    // Any value above 7 forces a refresh on the first sample, before the cleared coefficients are
    // used.
    recalcCounter = 8;
}

// New frequencies, depth and stage count reach the coefficients only at the next refresh, within
// eight samples; the gains act at once.
void EffectStdPhaser18::updateCoefficients()
{
    // All-pass stages have unit gain at every frequency, so the factor 0.8 keeps the loop gain
    // below 1.
    feedbackGain = 0.8f * getNormalisedValue (feedbackRow);
    rateHz = (float) (double) getParameterValue (rateRow);
    depth = getNormalisedValue (amountRow);
    phaseOffset = getNormalisedValue (phaseRow) * pi;
    // The gains add up to 1. At equal halves and without feedback, the output cancels where the
    // chain turns the phase by half a cycle.
    dryGain = 1.0f - getNormalisedValue (dryWetRow);
    wetGain = getNormalisedValue (dryWetRow);
    numStages = (int) getParameterValue (stagesRow);
    minFrequency = (float) (double) getParameterValue (minFrequencyRow);
    maxFrequency = (float) (double) getParameterValue (maxFrequencyRow);
}

// Stage k of n sits at ((k / (n - 1))^3 * (max - min) + min) * modulation,
// kept below half the sample rate.
void EffectStdPhaser18::Chain::updateStages (int n, float minimum, float maximum, float modulation, double rate) noexcept
{
    for (int k = 0; k < n; ++k)
    {
        const auto share = (float) k / (float) (n - 1);
        // With five stages from 100 to 1700 Hz, the middle one has a share of 0.5 and sits at
        // 0.125 * 1600 + 100 = 300 Hz before modulation.
        const auto frequency = (share * share * share * (maximum - minimum) + minimum) * modulation;
        a[(size_t) k] = allPassCoefficient (frequency, rate);
    }
}

float EffectStdPhaser18::Chain::process (float input, float feedbackGain, int n) noexcept
{
    auto u = feedback * feedbackGain + input;

    for (size_t k = 0; k < (size_t) n; ++k)
    {
        // A stage inverts a constant input and passes one alternating at half the sample rate
        // unchanged, so an odd count inverts the lowest frequencies.
        const auto y = state[k] - a[k] * u;
        state[k] = -u - a[k] * y;
        u = y;
    }

    return feedback = u;
}

void EffectStdPhaser18::processChains (float& left, float& right) noexcept
{
    left = leftChain.process (left, feedbackGain, numStages);
    right = rightChain.process (right, feedbackGain, numStages);
}

void EffectStdPhaser18::updateStageCoefficients (float phase) noexcept
{
    // The sweep is symmetric in octaves: a depth of 1 moves the corners between a tenth and ten
    // times their place, a depth of 0 holds them still.
    leftChain.updateStages (numStages, minFrequency, maxFrequency, std::pow (10.0f, triangleOf (phase) * depth), sampleRate);

    auto rightPhase = phase + phaseOffset;
    // triangleOf covers a single cycle, and the offset of up to pi can carry the phase past it.
    if (rightPhase > twoPi)
        rightPhase -= twoPi;

    rightChain.updateStages (numStages, minFrequency, maxFrequency, std::pow (10.0f, triangleOf (rightPhase) * depth), sampleRate);
}

void EffectStdPhaser18::renderStereo (float* left, float* right, int numSamples, const Position&, bool rightFromLeft) noexcept
{
    const auto inc = rateHz * twoPi / (float) sampleRate;

    for (int j = 0; j < numSamples; ++j)
    {
        advanceLfo (j, inc);
        const auto xL = left[j];
        auto wetL = xL;
        // Taken before left[j] is overwritten with the output below.
        auto wetR = rightFromLeft ? left[j] : right[j];
        processChains (wetL, wetR);
        left[j] = xL * dryGain + wetL * wetGain;
        right[j] = right[j] * dryGain + wetR * wetGain;
    }

    finishBlock (numSamples, inc);
}

// The left half on one channel.
void EffectStdPhaser18::renderMono (float* samples, int numSamples, const Position&) noexcept
{
    const auto inc = rateHz * twoPi / (float) sampleRate;

    for (int j = 0; j < numSamples; ++j)
    {
        advanceLfo (j, inc);
        const auto x = samples[j];
        samples[j] = x * dryGain + leftChain.process (x, feedbackGain, numStages) * wetGain;
    }

    finishBlock (numSamples, inc);
}

void EffectStdPhaser18::advanceLfo (int j, float inc) noexcept
{
    const auto offset = (float) j * inc;

    if (offset + lfoPhase > twoPi)
        lfoPhase -= twoPi;

    // The counter is 1 after a refresh and reaches 8 eight samples later.
    if (recalcCounter > 7)
    {
        updateStageCoefficients (offset + lfoPhase);
        recalcCounter = 0;
    }

    ++recalcCounter;
}

void EffectStdPhaser18::finishBlock (int numSamples, float inc) noexcept
{
    lfoPhase += (float) numSamples * inc;

    // Stages dropped by a smaller count start from rest when they return.
    for (auto k = (size_t) numStages; k < (size_t) maxStages; ++k)
        leftChain.state[k] = rightChain.state[k] = 0.0f;
}
