#pragma once

#include "engine/filters/SynthFilter.h"

// A state-variable filter run twice per sample, with an optional saturator on
// the band state. Type 0 low-pass, 1 high-pass, 2 band-pass, other values notch.
class PYX1VASFilter : public SynthFilter
{
public:
    PYX1VASFilter (int type, bool saturated);

    void reset() override;
    void processStereo (float* left, float* right, const float* cutoffs, const float* resonances,
                        int numSamples, const FilterSlotStages& around) override;
    void updateCoefficients() override;

    // The band saturator: linear up to 0.125, bending to about 0.6702 at 1,
    // and 0.5625 beyond 1; odd.
    template <typename Value>
    static Value saturate (Value v) noexcept;

    StereoLanes low;
    StereoLanes band;
    float f = 0.0f;
    float q = 0.0f;
    float scale = 0.0f;
    int type = 0;
    bool saturated = false;

private:
    struct PassOutput
    {
        StereoLanes low, high, band;
    };

    PassOutput pass (StereoLanes x) noexcept;
    StereoLanes processSample (StereoLanes x) noexcept;
};
