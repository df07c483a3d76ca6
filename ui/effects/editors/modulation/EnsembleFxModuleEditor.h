#pragma once

#include "effects/modules/modulation/EnsembleFxModule.h"
#include "ui/effects/editors/FxModuleEditor.h"

// The ensemble's editor: six knobs on Ctrl1 .. Ctrl6 (minimum delay, depth,
// rate, feedback and the two variations).
class EnsembleFxModuleEditor : public FxModuleEditor
{
public:
    explicit EnsembleFxModuleEditor (EnsembleFxModule& module);
};
