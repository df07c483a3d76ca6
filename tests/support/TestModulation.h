#pragma once

#include "core/modulation/PyxModulationSource.h"
#include "core/dsp/VectorOps.h"

#include <atomic>

namespace pyx::test
{
// A modulation source whose every sample is `value`, counting its renders.
class ConstantSource : public PyxModulationSource
{
public:
    ConstantSource (const juce::String& idName, bool isGlobal, float initialValue = 1.0f, bool macro = false)
        : PyxModulationSource (idName, idName, isGlobal), value (initialValue), macro (macro)
    {
    }

    void render (float* destination, int startSample, int numSamples) override
    {
        pyx::vec::fill (destination + startSample, value, numSamples);
        // Relaxed order is enough, since no other data is published through the count.
        renders.fetch_add (1, std::memory_order_relaxed);
    }

    bool isMacro() const override { return macro; }

    float value;
    const bool macro;
    std::atomic<int> renders { 0 };
};
} // namespace pyx::test
