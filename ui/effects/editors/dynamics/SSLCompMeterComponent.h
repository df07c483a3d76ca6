#pragma once

#include "effects/rack/algorithms/EffectCompressorGSSL.h"
#include "ui/effects/editors/dynamics/GainReductionMeter.h"

// The compressor editor's gain-reduction bar: the bus compressor's smoothed
// gain without its make-up, drawn past the bar's edge when it exceeds 40 dB.
class SSLCompMeterComponent : public GainReductionMeter
{
public:
    explicit SSLCompMeterComponent (const EffectCompressorGSSL& compressor)
        : GainReductionMeter (compressor.fbGain, singleBandColour, Range::unclamped)
    {
    }
};
