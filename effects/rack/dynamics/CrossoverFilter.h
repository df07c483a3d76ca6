#pragma once

#include "core/dsp/StereoLanes.h"

// One crossover of the multiband dynamics: a topology-preserving
// state-variable filter with Butterworth damping. A split cuts a signal into
// a fourth-order Linkwitz-Riley low band and the rest, so that low + high is
// the second-order all-pass of the input; allPass applies that all-pass
// alone, to keep a band that was not split in phase with the others. A left
// and a right crossover run side by side (StereoPair). Audio thread; a
// cutoff change takes effect at the next processCoefficients().
class CrossoverFilter
{
public:
    void setCutoff (float hertz, double newSampleRate) noexcept;
    void reset() noexcept { s1 = s2 = s3 = s4 = 0.0f; }

    // Brings the coefficients up to date; call once per block before the samples.
    void processCoefficients() noexcept;

    // A left and a right crossover in StereoLanes over a block: their
    // coefficients and states in lanes until save() hands the states back.
    class StereoPair
    {
    public:
        StereoPair (CrossoverFilter& leftCrossover, CrossoverFilter& rightCrossover) noexcept;

        void split (StereoLanes x, StereoLanes& low, StereoLanes& high) noexcept
        {
            const auto first = processStage (x, s1, s2);
            const auto second = processStage (first.lp, s3, s4);
            low = second.lp;
            high = allPassOf (first) - second.lp;
        }

        StereoLanes allPass (StereoLanes x) noexcept { return allPassOf (processStage (x, s1, s2)); }

        void save() const noexcept;

    private:
        struct Stage
        {
            StereoLanes hp, bp, lp;
        };

        Stage processStage (StereoLanes x, StereoLanes& a, StereoLanes& b) const noexcept
        {
            const auto hp = (x - k * a - g * a - b) * h;
            const auto bp = a + g * hp;
            a = bp + g * hp;
            const auto lp = b + g * bp;
            b = lp + g * bp;
            return { hp, bp, lp };
        }

        StereoLanes allPassOf (const Stage& stage) const noexcept { return stage.lp - k * stage.bp + stage.hp; }

        CrossoverFilter& left;
        CrossoverFilter& right;
        StereoLanes g, k, h, s1, s2, s3, s4;
    };

private:
    double sampleRate = 44100.0;
    float cutoffHz = 200.0f;
    bool needsUpdate = true;
    float g = 0.0f, k = 0.0f, h = 0.0f;
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
};
