#pragma once

#include "effects/rack/EffectGainStage.h"
#include "effects/rack/EffectModule.h"
#include "effects/rack/PyxFxProcessor.h"
#include "support/TestProcessor.h"

namespace pyx::test
{
// An effect module for rack tests: its effect turns every sample of channels
// 0 and 1 into sample * scale + offset (so a module that gets silence still
// returns something), inside the common gain stage. Its state is one
// attribute, "text", written only when set.
class TestEffectModule : public EffectModule
{
public:
    TestEffectModule (FxModule::ParameterBlock& block, float scaleToUse, float offsetToUse)
        : EffectModule (block), scale (scaleToUse), offset (offsetToUse) {}

    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    using EffectModule::processBlock;

    void writeExtraState (juce::XmlElement& element) override;
    void readExtraState (const juce::XmlElement& element) override { text = element.getStringAttribute ("text"); }

    const float scale, offset;
    juce::String text;
    int prepareCalls = 0;

private:
    EffectGainStage gainStage { parameters };
};

// A rack on a small host (its four parameters come first), prepared at
// 48 kHz for blocks of up to 512 samples.
struct RackRig
{
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    static constexpr int hostParameters = 4;

    RackRig();

    // Hosts a test module in the slot as the effect `type` (not the slot's
    // current type) and switches the slot on.
    TestEffectModule& host (FxModule& slot, float scale, float offset, int type = 1);

    // One block of a constant input on both channels through the rack.
    juce::AudioBuffer<float> process (float input, int numSamples = blockSize, bool equaliserOn = false);

    TestProcessor processor;
    PyxFxProcessor rack { processor };
};
} // namespace pyx::test
