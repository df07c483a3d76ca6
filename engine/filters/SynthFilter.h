#pragma once

#include "core/dsp/StereoLanes.h"
#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/FilterShapers.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <utility>

// What runs around a model inside its pass over a filter slot: the slot's
// pre-gain (each sample is multiplied by gains[i] before the model and divided
// by it after; a gain that holds over the block is undone by its reciprocal)
// and, when drive is set, the drive stage after that. Running them in the
// model's own loop lets their work overlap the model's.
struct FilterSlotStages
{
    const float* gains = nullptr;
    FilterDriveStage* drive = nullptr;
};

// A voice filter model. It is given a sample rate, a cutoff in Hz and a
// resonance (in the unit of the filter slot's resonance, 0.25..40), can be
// reset, and filters a stereo pair (or a single channel) in place while
// cutoff and resonance may change from sample to sample. Both channels share
// the coefficients and keep a signal state each; they run through one pass,
// side by side in StereoLanes.
//
// The owner prepares a model by writing sampleRate, calling reset() and
// setting coefficientsDirty; whoever runs the model clears coefficientsDirty
// and calls updateCoefficients() before process().
class SynthFilter
{
public:
    SynthFilter (juce::String displayName, juce::String categoryName);
    virtual ~SynthFilter() = default;

    // Clamps cutoff into 20..20000 Hz and stores it with the resonance. When
    // either changed, recomputes the coefficients at once if updateNow is
    // set, else marks them dirty. Exactly equal values do nothing.
    void setCutoffAndResonance (bool updateNow, float newCutoff, float newResonance);

    // Clears the model's signal state and restarts the refresh countdown.
    virtual void reset() = 0;

    // Filters both channels in place; cutoffs[i] (Hz) and resonances[i]
    // belong to sample i of both. right may be null: then only left is
    // filtered (through the left channel's state). The stages around the
    // model, when given, run in the same pass. Follows the block coefficient
    // policy (see runWithCoefficientPolicy).
    virtual void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                                int numSamples, const FilterSlotStages& around) = 0;

    // Filters a single channel in place, through the left channel's state.
    void process (float* samples, const float* cutoffs, const float* resonances, int numSamples)
    {
        processStereo (samples, nullptr, cutoffs, resonances, numSamples, {});
    }

    // Recomputes the coefficients from sampleRate, cutoff and resonance.
    virtual void updateCoefficients() = 0;

    float sampleRate = 0.0f;
    float cutoff = 0.0f;
    float resonance = 1.4142135f;
    juce::String name;
    juce::String category;
    int updateCountdown = 0;
    bool active = false;
    bool coefficientsDirty = true;

    static constexpr int samplesPerRefresh = 8;
    static constexpr float pi = 3.1415927f;

    // The highest cutoff a model runs at, as a fraction of the sample rate.
    // Below 40 kHz the 20 kHz cutoff limit passes half the sample rate, where
    // the prewarped gains turn negative or huge; models stop short of it. The
    // limit lies just above 20 kHz at 44.1 kHz, so from 44.1 kHz up every
    // cutoff runs unchanged; closer to half the sample rate the non-linear
    // ladders' high-pass taps swell on loud input.
    static constexpr float maxNormalisedCutoff = 0.46f;

    // True when both control buffers hold one value over the whole block. The
    // first and last samples are compared before any search of the buffers.
    static bool isConstantBlock (const float* cutoffs, const float* resonances, int numSamples) noexcept;

    // True when the buffer holds one value over the whole block, compared as
    // isConstantBlock compares.
    static bool isSteady (const float* values, int numSamples) noexcept;

protected:
    // cutoff / sampleRate, kept below maxNormalisedCutoff.
    float normalisedCutoff() const noexcept;

    // tan (pi * normalisedCutoff()): the prewarped integrator gain.
    float prewarpedGain() const noexcept;

    // tan (angle) for an angle from 0 to pi * maxNormalisedCutoff, as
    // std::tan gives it (to a unit in the last place at most) without a call
    // into the maths library on every refresh.
    static float tangent (float angle) noexcept;

    // The per-sample refresh of a block whose controls vary: refreshes the
    // coefficients on the first sample after a reset and then every eighth
    // sample, the countdown carrying over from block to block. Returns true
    // when it called setCutoffAndResonance.
    bool refreshIfDue (float blockCutoff, float blockResonance)
    {
        const int due = updateCountdown;
        updateCountdown = due - 1;
        if (due > 1)
            return false;
        setCutoffAndResonance (true, blockCutoff, blockResonance);
        updateCountdown = samplesPerRefresh;
        return true;
    }

    // The block coefficient policy around a per-sample step of both channels.
    // A constant block sets its coefficients once from its first values and
    // leaves the countdown alone; a varying block refreshes them through
    // refreshIfDue before each sample. step (StereoLanes x) returns the
    // output pair for the input pair x; afterRefresh() runs right after each
    // refresh the policy makes. Without a right channel its lane runs on
    // silence and is dropped. The samples never alias the model's own state,
    // which lets the state stay in registers through a block.
    template <typename Step, typename AfterRefresh>
    forcedinline void runWithCoefficientPolicy (float* left, float* right, const float* cutoffs, const float* resonances,
                                   int numSamples, const FilterSlotStages& around, Step&& step,
                                   AfterRefresh&& afterRefresh)
    {
        if (numSamples <= 0)
            return;

        // A pre-gain that holds still over the block is undone by its
        // reciprocal; a gliding one by a division per sample.
        const bool gliding = around.gains != nullptr && ! isSteady (around.gains, numSamples);
        const float steadyGain = around.gains != nullptr ? around.gains[0] : 1.0f;
        if (right != nullptr && gliding)
            runPairs<true, true> (left, right, cutoffs, resonances, numSamples, around, 1.0f, step, afterRefresh);
        else if (right != nullptr)
            runPairs<true, false> (left, right, cutoffs, resonances, numSamples, around, steadyGain, step, afterRefresh);
        else if (gliding)
            runPairs<false, true> (left, nullptr, cutoffs, resonances, numSamples, around, 1.0f, step, afterRefresh);
        else
            runPairs<false, false> (left, nullptr, cutoffs, resonances, numSamples, around, steadyGain, step,
                                    afterRefresh);
    }

    template <typename Step>
    forcedinline void runWithCoefficientPolicy (float* left, float* right, const float* cutoffs, const float* resonances,
                                   int numSamples, const FilterSlotStages& around, Step&& step)
    {
        runWithCoefficientPolicy (left, right, cutoffs, resonances, numSamples, around, std::forward<Step> (step), [] {});
    }

    // Zeroes state values that have decayed into the denormal range, so a
    // fading filter never falls onto the slow floating-point path. The
    // block runs with flush-to-zero; this clears what a block left behind.
    template <typename... Values>
    static void flushDenormals (Values&... values) noexcept
    {
        ((values = flushDenormal (values)), ...);
    }

    template <typename Value>
    static void flushDenormals (Value* values, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            values[i] = flushDenormal (values[i]);
    }

private:
    template <bool stereo, bool glidingGain, typename Step, typename AfterRefresh>
    forcedinline void runPairs (float* __restrict left, float* __restrict right, const float* cutoffs, const float* resonances,
                   int numSamples, const FilterSlotStages& around, float steadyGain, Step& step,
                   AfterRefresh& afterRefresh)
    {
        // steadyGain applies unless glidingGain: then gains[i] does.
        const StereoLanes gain = steadyGain, inverseGain = 1.0f / steadyGain;
        const auto run = [&] (int i) __attribute__ ((always_inline))
        {
            const StereoLanes x (left[i], stereo ? right[i] : 0.0f);
            StereoLanes y;
            if constexpr (glidingGain)
            {
                const StereoLanes sampleGain = around.gains[i];
                y = step (x * sampleGain) / sampleGain;
            }
            else
            {
                y = step (x * gain) * inverseGain;
            }
            if (around.drive != nullptr)
                y = around.drive->processSample (y);
            left[i] = y.left();
            if constexpr (stereo)
                right[i] = y.right();
        };

        if (isConstantBlock (cutoffs, resonances, numSamples))
        {
            setCutoffAndResonance (true, cutoffs[0], resonances[0]);
            afterRefresh();
            for (int i = 0; i < numSamples; ++i)
                run (i);
            return;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            if (refreshIfDue (cutoffs[i], resonances[i]))
                afterRefresh();
            run (i);
        }
    }

    static StereoLanes flushDenormal (StereoLanes v) noexcept
    {
        return select (abs (v) < 1.0e-15f, 0.0f, v);
    }

    static float flushDenormal (float v) noexcept
    {
        return std::abs (v) < 1.0e-15f ? 0.0f : v;
    }
};
