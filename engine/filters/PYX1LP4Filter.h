#pragma once

#include "engine/filters/SynthFilter.h"

// A four-pole low-pass whose resonance feedback is high-passed at 145 Hz, with
// a 20 Hz DC blocker on the output.
class PYX1LP4Filter : public SynthFilter
{
public:
    PYX1LP4Filter();

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    // The feedback polynomial keeps the loop stable at full resonance only up
    // to about 0.46 of the sample rate, so the cutoff stops at the ratio the
    // 20 kHz top reaches at 44.1 kHz.
    static constexpr float maxCutoffRatio = 20000.0f / 44100.0f;

    StereoLanes y1, y2, y3, y4;
    StereoLanes fbState;
    StereoLanes outState;
    float fbGain = 0.0f;
    float outGain = 0.0f;
    float g = 0.0f;
    float fbCoef = 0.0f;
    float outCoef = 0.0f;

private:
    StereoLanes processSample (StereoLanes x) noexcept;
};
