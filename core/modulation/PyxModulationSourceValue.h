#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/modulation/PyxModulationSource.h"

// A global source holding one value that moves to a new target along a linear
// ramp (the mod wheel, the pitch bend, a voice's value sources). Its owner
// heads the ramp with set or jumpTo; the render writes the ramp's values,
// keeping what the steps summed to when a ramp ends.
class PyxModulationSourceValue : public PyxModulationSource,
                                 public BlockRamp
{
public:
    PyxModulationSourceValue (const juce::String& idName, const juce::String& displayName);

    void render (float* destination, int startSample, int numSamples) override;
};
