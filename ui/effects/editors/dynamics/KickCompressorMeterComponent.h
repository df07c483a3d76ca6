#pragma once

#include "effects/rack/dynamics/LookAheadLimiter.h"
#include "ui/effects/editors/dynamics/GainReductionMeter.h"

// The limiter editor's gain-reduction bar: the limiter's smoothed gain, drawn
// past the bar's edge when it exceeds 40 dB.
class KickCompressorMeterComponent : public GainReductionMeter
{
public:
    explicit KickCompressorMeterComponent (const LookAheadLimiter& limiter)
        : GainReductionMeter (limiter.currentGain, singleBandColour, Range::unclamped)
    {
    }
};
