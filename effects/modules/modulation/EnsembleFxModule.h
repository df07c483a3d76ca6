#pragma once

#include "effects/modules/frame/EffectsWrapper.h"
#include "effects/rack/algorithms/EffectDecaMod.h"

// The ensemble (effect type 24): the ten-voice ensemble algorithm with Ctrl1
// minimum delay, Ctrl2 depth, Ctrl3 rate, Ctrl4 feedback, Ctrl5 the spread of
// the LFO rates and Ctrl6 the spread of pre-delays and panning; the
// pre-delay keeps its built-in length. Starts at 30 % Dry/Wet. Its delay
// lines are allocated when it is built.
class EnsembleFxModule : public EffectsWrapper
{
public:
    explicit EnsembleFxModule (FxModule::ParameterBlock& slotParameters);

private:
    EffectDecaMod ensemble;
};
