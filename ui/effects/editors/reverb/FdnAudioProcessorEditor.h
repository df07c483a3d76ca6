#pragma once

#include "effects/modules/reverb/FdnAudioProcessor.h"
#include "ui/effects/editors/reverb/DecayReadoutEditor.h"

// The hall's editor: knobs for the size (both the early and the late size),
// the early/late mix, the modulation, the low shelves' corner
// ("highPassSlider"), the high shelves' corner ("lowPassSlider") and the
// decay time, which the label beside it shows in seconds.
class FdnAudioProcessorEditor : public DecayReadoutEditor
{
public:
    explicit FdnAudioProcessorEditor (FdnAudioProcessor& module);
};
