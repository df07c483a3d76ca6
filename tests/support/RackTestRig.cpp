/*
 * Runs a simple scale-and-offset effect inside a real rack. The rig prepares the rack on
 * construction, host puts a test module into a slot and switches it on, and process sends a
 * constant block through and returns the result.
 */
#include "support/RackTestRig.h"

namespace pyx::test
{
void TestEffectModule::prepareToPlay (double sampleRate, int blockSize)
{
    ++prepareCalls;
    gainStage.prepareToPlay (sampleRate, blockSize);
}

void TestEffectModule::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    auto& wet = gainStage.processInput (buffer);

    for (int c = 0; c < 2; ++c)
    {
        auto* samples = wet.getWritePointer (c);

        // With scale 0.5 and offset 0.25, an input of 1 becomes 0.75 and silence becomes 0.25.
        for (int i = 0; i < wet.getNumSamples(); ++i)
            samples[i] = samples[i] * scale + offset;
    }

    gainStage.processOutput (buffer);
}

void TestEffectModule::writeExtraState (juce::XmlElement& element)
{
    if (text.isNotEmpty())
        element.setAttribute ("text", text);
}

RackRig::RackRig()
{
    rack.prepareToPlay (sampleRate, blockSize);
}

TestEffectModule& RackRig::host (FxModule& slot, float scale, float offset, int type)
{
    TestEffectModule* module = nullptr;
    // The builder has to run during this call, because module is set there and dereferenced below;
    // that is why type must differ from the slot's current one.
    slot.setEffectType (type, [&] (FxModule::ParameterBlock& block)
    {
        auto built = std::make_unique<TestEffectModule> (block, scale, offset);
        // Keeps a plain pointer before ownership moves out with the return value.
        module = built.get();
        return std::unique_ptr<EffectModule> (std::move (built));
    });

    slot.getParameters().active->setValueNotifyingHost (1.0f);
    return *module;
}

juce::AudioBuffer<float> RackRig::process (float input, int numSamples, bool equaliserOn)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, numSamples);

    juce::MidiBuffer midi;
    rack.processBlock (buffer, midi, equaliserOn);
    return buffer;
}
} // namespace pyx::test
