#pragma once

#include "core/modulation/PyxModulationSource.h"

// A global source holding one value that moves to a new target along a linear
// ramp (the mod wheel, the pitch bend). Its owner starts a ramp by setting
// target, step, remaining and rampLength.
class PyxModulationSourceValue : public PyxModulationSource
{
public:
    PyxModulationSourceValue (const juce::String& idName, const juce::String& displayName);

    void render (float* destination, int startSample, int numSamples) override;

    float current = 0.0f;     // the ramp's next sample
    float target = 0.0f;      // where the ramp ends
    float step = 0.0f;        // added to current after each ramp sample
    int32_t remaining = 0;    // ramp samples still to produce
    int32_t rampLength = 256; // length of a ramp in samples
};
