#pragma once

#include "core/dsp/StereoLanes.h"
#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/FilterShapers.h"

#include <juce_core/juce_core.h>

#include <algorithm>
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

// One filter slot's stereo pair and controls for a pass: both channels are
// filtered in place, cutoffs[i] (Hz) and resonances[i] belong to sample i.
struct FilterSlotPass
{
    float* left = nullptr;
    float* right = nullptr;
    const float* cutoffs = nullptr;
    const float* resonances = nullptr;
    FilterSlotStages around;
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

    // Runs this model over first and then next over second, each between the
    // stages around it, where each sample of second's input first gains the
    // sample this model gave: what processStereo on first, that sum and
    // processStereo on second give, in one pass, so that the two models'
    // recurrences overlap. Both pairs are stereo and both models' coefficients
    // up to date. Returns false, having run nothing, when the two models have
    // no shared pass.
    virtual bool processSeries (const FilterSlotPass& first, SynthFilter& next, const FilterSlotPass& second,
                                int numSamples);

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

    // The block coefficient policy of two models in series (see
    // processSeries) whose steps can run as one: the second model seriesLag
    // samples behind the first, so that a sample of each goes through
    // steps.both (DualStereoLanes) side by side, the first model's in the low
    // pair, the second's in the high. The first model's first samples run
    // alone through steps.first (StereoLanes) before, the second's last
    // through steps.second after; steps.join () hands both models' states to
    // the shared step and steps.part () takes them back, and
    // steps.refreshed () follows each refresh of either model's coefficients
    // while they are joined. Each sample of the second model's input gains the
    // first model's output sample; where both slots drive, their drives run
    // side by side too.
    template <typename Steps>
    static forcedinline void runSeriesSamplesApart (SynthFilter& firstModel, const FilterSlotPass& first,
                                                    SynthFilter& secondModel, const FilterSlotPass& second,
                                                    int numSamples, Steps& steps)
    {
        SeriesStage a (firstModel, first, numSamples), b (secondModel, second, numSamples);
        float* __restrict firstLeft = first.left;
        float* __restrict firstRight = first.right;
        float* __restrict secondLeft = second.left;
        float* __restrict secondRight = second.right;
        const auto secondInput = [&] (int j) __attribute__ ((always_inline))
        {
            return StereoLanes (secondLeft[j], secondRight[j]) + StereoLanes (firstLeft[j], firstRight[j]);
        };

        const int ahead = std::min (seriesLag, numSamples);
        for (int i = 0; i < ahead; ++i)
        {
            a.refresh (i);
            const StereoLanes y = a.leave (steps.first (a.enter (StereoLanes (firstLeft[i], firstRight[i]), i)), i);
            firstLeft[i] = y.left();
            firstRight[i] = y.right();
        }

        // Both samples out of the models, through each slot's inverse gain
        // and drive; two drives run side by side as well.
        const auto runJoined = [&] (auto&& leaveBoth) __attribute__ ((always_inline))
        {
            steps.join();
            for (int i = seriesLag; i < numSamples; ++i)
            {
                const int j = i - seriesLag; // the second model's sample
                if (a.refresh (i) | b.refresh (j))
                    steps.refreshed();

                const StereoLanes x = a.enter (StereoLanes (firstLeft[i], firstRight[i]), i);
                const StereoLanes w = b.enter (secondInput (j), j);
                const DualStereoLanes y = leaveBoth (steps.both (DualStereoLanes (x, w)), i, j);

                secondLeft[j] = y.high().left();
                secondRight[j] = y.high().right();
                firstLeft[i] = y.low().left();
                firstRight[i] = y.low().right();
            }
            steps.part();
        };

        if (numSamples > seriesLag && a.around.drive != nullptr && b.around.drive != nullptr)
        {
            FilterDriveStage::Joined drives (*a.around.drive, *b.around.drive);
            runJoined ([&] (DualStereoLanes y, int i, int j) __attribute__ ((always_inline))
                       { return drives.processSample (DualStereoLanes (a.undoGain (y.low(), i), b.undoGain (y.high(), j))); });
            drives.part();
        }
        else if (numSamples > seriesLag)
        {
            runJoined ([&] (DualStereoLanes y, int i, int j) __attribute__ ((always_inline))
                       { return DualStereoLanes (a.leave (y.low(), i), b.leave (y.high(), j)); });
        }

        for (int j = numSamples - ahead; j < numSamples; ++j)
        {
            b.refresh (j);
            const StereoLanes y = b.leave (steps.second (b.enter (secondInput (j), j)), j);
            secondLeft[j] = y.left();
            secondRight[j] = y.right();
        }
    }

    // How many samples the second of two models in series runs behind the
    // first in a shared pass: far enough that the first model's output sample,
    // drive and all, is ready well before the shared step takes it.
    static constexpr int seriesLag = 3;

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
    // One sample into the model: through the pre-gain.
    template <bool glidingGain>
    static forcedinline StereoLanes intoModel (StereoLanes x, const FilterSlotStages& around, int i, StereoLanes gain)
    {
        if constexpr (glidingGain)
            return x * StereoLanes (around.gains[i]);
        else
            return x * gain;
    }

    // One sample out of the model: through the inverse gain, then the drive.
    template <bool glidingGain>
    static forcedinline StereoLanes undoGain (StereoLanes y, const FilterSlotStages& around, int i,
                                              StereoLanes inverseGain)
    {
        if constexpr (glidingGain)
            return y / StereoLanes (around.gains[i]);
        else
            return y * inverseGain;
    }

    template <bool glidingGain>
    static forcedinline StereoLanes outOfModel (StereoLanes y, const FilterSlotStages& around, int i,
                                                StereoLanes inverseGain)
    {
        y = undoGain<glidingGain> (y, around, i, inverseGain);
        if (around.drive != nullptr)
            y = around.drive->processSample (y);
        return y;
    }

    template <bool glidingGain, typename Step>
    static forcedinline StereoLanes runAround (Step& step, StereoLanes x, const FilterSlotStages& around, int i,
                                               StereoLanes gain, StereoLanes inverseGain)
    {
        return outOfModel<glidingGain> (step (intoModel<glidingGain> (x, around, i, gain)), around, i, inverseGain);
    }

    // One model's share of a series pass: its policy decided at the block's
    // start, then applied sample by sample.
    struct SeriesStage
    {
        SeriesStage (SynthFilter& modelToRun, const FilterSlotPass& pass, int numSamples)
            : model (modelToRun), cutoffs (pass.cutoffs), resonances (pass.resonances), around (pass.around),
              gliding (pass.around.gains != nullptr && ! isSteady (pass.around.gains, numSamples)),
              varies (! isConstantBlock (pass.cutoffs, pass.resonances, numSamples))
        {
            const float steadyGain = around.gains != nullptr && ! gliding ? around.gains[0] : 1.0f;
            gain = steadyGain;
            inverseGain = 1.0f / steadyGain;
            if (! varies)
                model.setCutoffAndResonance (true, cutoffs[0], resonances[0]);
        }

        // True when the coefficients were refreshed for sample i.
        forcedinline bool refresh (int i) { return varies && model.refreshIfDue (cutoffs[i], resonances[i]); }

        forcedinline StereoLanes enter (StereoLanes x, int i) const
        {
            return gliding ? intoModel<true> (x, around, i, gain) : intoModel<false> (x, around, i, gain);
        }

        forcedinline StereoLanes undoGain (StereoLanes y, int i) const
        {
            return gliding ? SynthFilter::undoGain<true> (y, around, i, inverseGain)
                           : SynthFilter::undoGain<false> (y, around, i, inverseGain);
        }

        forcedinline StereoLanes leave (StereoLanes y, int i) const
        {
            return gliding ? outOfModel<true> (y, around, i, inverseGain) : outOfModel<false> (y, around, i, inverseGain);
        }

        SynthFilter& model;
        const float* cutoffs;
        const float* resonances;
        FilterSlotStages around;
        bool gliding, varies;
        StereoLanes gain, inverseGain;
    };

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
            const StereoLanes y = runAround<glidingGain> (step, x, around, i, gain, inverseGain);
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
