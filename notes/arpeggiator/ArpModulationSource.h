#pragma once

#include "core/modulation/PyxModulationSource.h"

#include <array>
#include <atomic>

// One of the arpeggiator's two step lanes, "Arp 1" and "Arp 2": a global
// modulation source holding one value per step that outputs the value of the
// step that started last. The ArpSequencer owns both lanes; the message
// thread writes the step values, the audio thread picks the current one at
// each step start and the matrices render it.
class ArpModulationSource : public PyxModulationSource
{
public:
    static constexpr int numSteps = 64;

    explicit ArpModulationSource (const juce::String& name);

    void render (float* destination, int startSample, int numSamples) override;

    // Audio thread: the lane moves to the value of step (0 beyond the lane).
    void processStepChange (int step) noexcept;

    std::array<std::atomic<float>, numSteps> values {};
    std::atomic<float> currentValue { 0.0f };
};
