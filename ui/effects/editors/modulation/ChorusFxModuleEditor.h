#pragma once

#include "effects/modules/modulation/ChorusFxModule.h"
#include "ui/effects/editors/FxModuleEditor.h"

// The chorus's editor: six knobs on Ctrl1 .. Ctrl6 (rate, depth, minimum
// delay, feedback, the level and the cutoff of the high-passed signal).
class ChorusFxModuleEditor : public FxModuleEditor
{
public:
    explicit ChorusFxModuleEditor (ChorusFxModule& module);
};
