#pragma once

#include "effects/modules/spatial/DisperserFxModule.h"
#include "ui/effects/editors/FxModuleEditor.h"

// The disperser's editor: knobs for the number of all-pass stages, the corner
// frequency and the resonance (Ctrl1 .. Ctrl3).
class DisperserFxModuleEditor : public FxModuleEditor
{
public:
    explicit DisperserFxModuleEditor (DisperserFxModule& module);
};
