#pragma once

#include "effects/modules/reverb/LumivexAudioProcessor.h"
#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"
#include "ui/effects/editors/FxModuleEditor.h"

// The Lumivex reverb's editor: knobs for the size, the diffusion, the drive,
// the drive's tone filter and the stereo width (Ctrl1 .. Ctrl5), drawn with
// the editor's own look-and-feel.
class LumivexAudioProcessorEditor : public FxModuleEditor
{
public:
    explicit LumivexAudioProcessorEditor (LumivexAudioProcessor& module);
    ~LumivexAudioProcessorEditor() override;

private:
    OrvaneLookAndFeel lookAndFeel;
};
