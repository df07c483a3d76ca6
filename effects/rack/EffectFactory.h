#pragma once

#include "effects/rack/EffectModule.h"

#include <memory>

// Builds the module of an effect type for a slot, bound to the slot's
// parameter block, after giving the block's eight Ctrl parameters their
// neutral modulation names ("Insert Fx 3 - CTRL 5"). Null for the types that
// host nothing (0, 17, anything outside the table). The module is not yet
// prepared. Runs on the thread that changes the slot's effect, never the
// audio thread; keeps no state.
std::unique_ptr<EffectModule> createEffectModule (FxModule& slot, FxModule::ParameterBlock& parameters, int type);

// Renames one Ctrl parameter as a modulation destination: the slot part of
// its current modulation name (up to and including the slot's number after
// "FX", any case), " - " and the label. An equal name changes nothing;
// otherwise the destination announces the new name to its change listeners.
// The host-visible parameter name never changes.
void setFxControlName (FloatParameterMod& control, const juce::String& label);
