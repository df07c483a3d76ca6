#pragma once

#include "core/dsp/BlockRamp.h"

// The per-block ramps that the processor keeps beside the parameter records:
// a main oscillator's own values and a filter slot's four values. The mixer
// channels' ramps live in the oscillator and zone records.
struct MainOscRamps
{
    BlockRamp morph, phase, pulseWidth, sync, detune, shape, sub, width, fmAmount;
};

// The filter models run between the pre/post gain and its inverse, so that
// gain starts at unity: a ramp up from 0 would divide by zero.
struct FilterSlotRamps
{
    BlockRamp cutoff, resonance, envelopeAmount;
    BlockRamp gain { 2048, 1.0f };
};
