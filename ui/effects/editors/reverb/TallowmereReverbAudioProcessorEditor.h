#pragma once

#include "effects/modules/reverb/TallowmereReverbAudioProcessor.h"
#include "ui/effects/editors/reverb/DecayReadoutEditor.h"

// The plate's editor: knobs for the size, the input diffusion, the modulation
// depth, the high and the low damping and the decay time, which the label
// beside it shows in seconds.
class TallowmereReverbAudioProcessorEditor : public DecayReadoutEditor
{
public:
    explicit TallowmereReverbAudioProcessorEditor (TallowmereReverbAudioProcessor& module);
};
