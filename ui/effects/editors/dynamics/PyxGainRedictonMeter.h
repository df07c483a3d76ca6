#pragma once

#include "effects/rack/dynamics/MultibandDynamics.h"
#include "ui/effects/editors/dynamics/GainReductionMeter.h"

// The gain-reduction bar of one band of the multiband dynamics: its limiter's
// smoothed gain or its compressor's target gain, by the module's mode, kept
// within the bar.
class PyxGainRedictonMeter : public GainReductionMeter
{
public:
    PyxGainRedictonMeter (const MultibandDynamics& module, int band)
        : GainReductionMeter (gainOf (module, band), multibandColour, Range::clampedToBar)
    {
    }

private:
    static const std::atomic<float>& gainOf (const MultibandDynamics& module, int band)
    {
        return module.mode == MultibandDynamics::limiterMode ? module.limiters[band]->currentGain
                                                             : module.compressors[band]->currentGain;
    }
};
