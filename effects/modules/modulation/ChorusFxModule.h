#pragma once

#include "effects/modules/frame/EffectsWrapper.h"
#include "effects/rack/algorithms/EffectDimensionMod.h"

// The chorus (effect type 1): the dual chorus algorithm with Ctrl1 rate,
// Ctrl2 depth, Ctrl3 minimum delay, Ctrl4 feedback, Ctrl5 the level and Ctrl6
// the cutoff of the cross-fed high-passed signal. Starts at 50 % Dry/Wet.
class ChorusFxModule : public EffectsWrapper
{
public:
    explicit ChorusFxModule (FxModule::ParameterBlock& slotParameters);

private:
    EffectDimensionMod chorus;
};
