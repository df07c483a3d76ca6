/*
 * Puts a whole family of filter models through the same stress runs. allVariants supplies
 * factories, and each test builds a model from each factory, prepares it for a rate and setting,
 * and feeds it noise, squares or an impulse. The tests look for non-finite or runaway output,
 * under fixed and moving controls and at rates too low for the highest cutoff, then for a clean
 * decay to zero and for heap use while processing. A model added to allVariants is covered by all
 * of them.
 */
#include "engine/filters/PYX1APFilter.h"
#include "engine/filters/PYX1CombFilter.h"
#include "engine/filters/PYX1DistFilter.h"
#include "engine/filters/PYX1DriveFilter.h"
#include "engine/filters/PYX1FormantFilter.h"
#include "engine/filters/PYX1LP4Filter.h"
#include "engine/filters/PYX1PowerFilter.h"
#include "engine/filters/PYX1VASFilter.h"
#include "engine/filters/VocalPhilter.h"

#include "FilterResponse.h"
#include "support/MallocCounter.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>

using namespace pyx::test;

namespace
{
using FilterFactory = std::function<std::unique_ptr<SynthFilter>()>;

// The arguments are captured by value, so the factory can be stored and called after this function
// has returned. The lambda's pointer to the concrete filter converts to the base pointer that
// FilterFactory promises.
template <typename Filter, typename... Args>
FilterFactory factory (Args... args)
{
    return [=] { return std::make_unique<Filter> (args...); };
}

// Every variant of these models that the catalogue builds.
std::vector<FilterFactory> allVariants()
{
    // Gives 32 factories: 7 vocal, 8 VAS, 1 LP4, 6 power, one each of distortion, drive and comb,
    // 3 all-pass and 4 formant. Each test's run time grows with this number.
    std::vector<FilterFactory> variants;
    for (int type = 0; type <= 6; ++type)
        variants.push_back (factory<VocalPhilter> (type));
    for (int type = 0; type <= 3; ++type)
        for (bool saturated : { false, true })
            variants.push_back (factory<PYX1VASFilter> (type, saturated));
    variants.push_back (factory<PYX1LP4Filter>());
    for (int poles : { 2, 4 })
        for (int mode = 0; mode <= 2; ++mode)
            variants.push_back (factory<PYX1PowerFilter> (mode, poles));
    variants.push_back (factory<PYX1DistFilter>());
    variants.push_back (factory<PYX1DriveFilter>());
    variants.push_back (factory<PYX1CombFilter>());
    for (int poles : { 6, 20, 40 })
        variants.push_back (factory<PYX1APFilter> (poles));
    for (int vowel = 0; vowel <= 3; ++vowel)
        variants.push_back (factory<PYX1FormantFilter> (vowel));
    return variants;
}

constexpr float supportedRates[] = { 44100.0f, 48000.0f, 96000.0f, 192000.0f };
constexpr float cutoffs[] = { 20.0f, 200.0f, 2000.0f, 10000.0f, 20000.0f };
constexpr float resonances[] = { 0.25f, 1.4142135f, 10.0f, 40.0f };
// About 0.37 s at 44.1 kHz but only 0.085 s at 192 kHz, so a slowly growing loop has the least
// time to show at the highest rate.
constexpr int signalLength = 16384;
constexpr int blockSize = 64;

// The loudest resonances (the all-pass cascades at feedback -0.9999 ring to
// about 100 on noise, the others stay below 30) are well inside this; an
// unstable loop passes it or turns non-finite within the run.
constexpr float levelCeiling = 1000.0f;

// Finiteness has its own check because a peak found by comparisons can skip over a NaN. Both are
// EXPECT checks, so one failing setting doesn't hide the results of those after it.
void expectStable (const Signal& out, const SynthFilter& filter, float rate, const juce::String& what)
{
    EXPECT_TRUE (allFinite (out)) << filter.name << " at " << rate << " Hz, " << what;
    EXPECT_LT (peak (out), levelCeiling) << filter.name << " at " << rate << " Hz, " << what;
}
} // namespace

// Makes 32 x 4 x 5 x 4 x 2 = 5120 runs. One instance serves all the settings of a variant, so the
// test also covers preparing a used model again for another rate.
TEST (FirstGenerationFilterStability, StaysFiniteAndBoundedForNoiseAndSquareAtEveryRateCutoffAndResonance)
{
    const auto noiseInput = whiteNoise (signalLength);
    for (const auto& make : allVariants())
    {
        auto filter = make();
        for (float rate : supportedRates)
        {
            // Rebuilt for each rate to keep the pitch at 110 Hz; at 192 kHz the run still holds
            // about nine cycles. The noise has no pitch to keep and is shared.
            const auto squareWave = square (110.0f, rate, signalLength);
            for (float cutoff : cutoffs)
                for (float resonance : resonances)
                    for (const auto* input : { &noiseInput, &squareWave })
                    {
                        prepareFilterAt (*filter, rate, cutoff, resonance);
                        const auto out = runFilter (*filter, *input, cutoff, resonance);
                        expectStable (out, *filter, rate,
                                      juce::String (input == &noiseInput ? "noise" : "square")
                                          + ", cutoff " + juce::String (cutoff) + ", resonance " + juce::String (resonance));
                    }
        }
    }
}

TEST (FirstGenerationFilterStability, StaysFiniteWhileCutoffAndResonanceSweepTheWholeRange)
{
    constexpr int length = 48000;
    Signal cutoffRamp ((size_t) length), resonanceRamp ((size_t) length);
    for (int i = 0; i < length; ++i)
    {
        // Cutoff moves exponentially and resonance linearly, both peaking in the middle. At i = 0
        // they are 20 Hz and 0.25, at i = 12000 about 632 Hz and 20.125, and at i = 24000 they
        // reach 20000 Hz and 40 together, before running back down.
        const float position = std::abs (2.0f * (float) i / (float) length - 1.0f);   // 1 -> 0 -> 1
        cutoffRamp[(size_t) i] = 20.0f * std::pow (1000.0f, 1.0f - position);
        resonanceRamp[(size_t) i] = 0.25f + 39.75f * (1.0f - position);
    }

    for (const auto& make : allVariants())
    {
        auto filter = make();
        for (float rate : supportedRates)
        {
            // Starting from the first ramp values keeps a jump in the controls out of the sweep.
            prepareFilterAt (*filter, rate, cutoffRamp[0], resonanceRamp[0]);
            auto signal = square (220.0f, rate, length);
            // Calls process directly because the controls change per sample. All three pointers
            // advance by the same start, which keeps each control value beside its sample.
            for (int start = 0; start < length; start += blockSize)
                filter->process (signal.data() + start, cutoffRamp.data() + start, resonanceRamp.data() + start,
                                 std::min (blockSize, length - start));
            expectStable (signal, *filter, rate, "swept controls");
        }
    }
}

// Below the rates the product supports, cutoffs and band centres pass half the
// sample rate; the models hold them just under it.
TEST (FirstGenerationFilterStability, StaysFiniteWhenCutoffsAndBandsPassHalfTheSampleRate)
{
    const auto noiseInput = whiteNoise (signalLength);
    for (const auto& make : allVariants())
    {
        auto filter = make();
        for (float rate : { 22050.0f, 32000.0f })
            for (float cutoff : { 20.0f, 20000.0f })
                for (float resonance : resonances)
                {
                    // At 22050 Hz half the rate is 11025 Hz and at 32000 Hz it is 16000 Hz, so the
                    // 20000 Hz cutoff lies beyond both.
                    prepareFilterAt (*filter, rate, cutoff, resonance);
                    expectStable (runFilter (*filter, noiseInput, cutoff, resonance), *filter, rate,
                                  "cutoff " + juce::String (cutoff) + ", resonance " + juce::String (resonance));
                }
    }
}

TEST (FirstGenerationFilterStability, DecaysToExactSilenceWithoutPassingThroughDenormals)
{
    const juce::ScopedNoDenormals noDenormals; // as the processor's block runs the voices
    for (const auto& make : allVariants())
    {
        auto filter = make();
        for (float cutoff : { 200.0f, 2000.0f, 20000.0f })
        {
            prepareFilterAt (*filter, 48000.0f, cutoff, 10.0f);
            // Four seconds, 192000 samples, give the tail time to die away at resonance 10.
            const auto signal = runFilter (*filter, impulse (48000 * 4), cutoff, 10.0f);

            const auto denormal = std::find_if (signal.begin(), signal.end(),
                                                [] (float v) { return std::fpclassify (v) == FP_SUBNORMAL; });
            EXPECT_TRUE (denormal == signal.end())
                << filter->name << ", cutoff " << cutoff << ", at sample " << (denormal - signal.begin());
            // Compares with exactly zero, without tolerance. That relies on the flush-to-zero mode
            // set above: a decaying value drops to 0 once it falls below the smallest normal
            // float, about 1.2e-38, instead of lingering in the subnormal range.
            EXPECT_EQ (peakFrom (signal, signal.size() - blockSize), 0.0f)
                << filter->name << ", cutoff " << cutoff;
        }
    }
}

TEST (FirstGenerationFilterStability, ProcessAndCoefficientUpdatesAllocateNothing)
{
    const auto noiseInput = whiteNoise (512);
    // The cutoff climbs from 100 to 15430 Hz within one call, so the controls keep moving while
    // allocations are counted.
    Signal cutoffRamp (512), resonanceRamp (512, 5.0f);
    for (size_t i = 0; i < cutoffRamp.size(); ++i)
        cutoffRamp[i] = 100.0f + 30.0f * (float) i;

    for (const auto& make : allVariants())
    {
        auto filter = make();
        prepareFilterAt (*filter, 48000.0f, 1000.0f, 2.0f);
        // Copied before the counter exists, since copying a vector allocates. Anything else that
        // the test itself allocates also belongs above the counter.
        auto signal = noiseInput;

        ScopedMallocCounter counter;
        filter->process (signal.data(), cutoffRamp.data(), resonanceRamp.data(), (int) signal.size());
        filter->updateCoefficients();
        filter->reset();
        EXPECT_EQ (counter.getCalls(), 0u) << filter->name;
        EXPECT_EQ (counter.getLocks(), 0u) << filter->name;
    }
}
