#include "effects/modules/delay/Pyxv2delayAudioProcessor.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

using pyx::test::RackRig;

namespace
{
// A play head that reports one tempo.
struct TempoPlayHead : public juce::AudioPlayHead
{
    explicit TempoPlayHead (double tempo) : bpm (tempo) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        return info;
    }

    double bpm;
};

// Runs the module over a second of silence, then over `seconds` of
// input (channel, sample) and returns what comes out.
template <typename Input>
juce::AudioBuffer<float> responseTo (EffectModule& module, double rate, Input&& input, double seconds)
{
    constexpr int block = 256;
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    const auto settle = (int) (1.0 * rate) / block;
    for (int b = 0; b < settle; ++b)
    {
        buffer.clear();
        module.processBlock (buffer, midi);
    }

    const auto total = (int) (seconds * rate) / block;
    juce::AudioBuffer<float> out (2, total * block);
    for (int b = 0; b < total; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                buffer.setSample (c, i, input (c, b * block + i));
        module.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, b * block, buffer, c, 0, block);
    }
    return out;
}

int loudestIndex (const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
{
    auto best = from;
    for (int i = from; i < to; ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}
// An impulse of the given heights on the left and right at sample 0.
juce::AudioBuffer<float> impulseResponse (EffectModule& module, double rate, float left, float right, double seconds)
{
    return responseTo (module, rate, [=] (int c, int n) { return n == 0 ? (c == 0 ? left : right) : 0.0f; }, seconds);
}

float rmsOf (const juce::AudioBuffer<float>& buffer, int channel, int from, int to)
{
    return buffer.getRMSLevel (channel, from, to - from);
}
} // namespace

TEST (DelayModules, DefaultsAt120BpmEchoAfter250MsWithHalfFeedback)
{
    RackRig rig;
    auto& block = rig.rack.inserts[3]->getParameters();
    Pyxv2delayAudioProcessor<DelayProcessorType::delay> delay (block);

    EXPECT_FLOAT_EQ (delay.timeOfSide (0, 120.0), 250.0f);
    EXPECT_FLOAT_EQ (delay.feedbackOfSide (250.0f), 0.5f);
    EXPECT_FLOAT_EQ (block.dryWet->getValue(), 0.5f);
    EXPECT_EQ (block.ctrl[1]->displayName, "Insert Fx 4 - Delay Sub Division");

    // Without a play head the synced time follows 120 bpm.
    block.dryWet->setValue (1.0f);
    delay.prepareToPlay (48000.0, 256);
    const auto out = impulseResponse (delay, 48000.0, 1.0f, 1.0f, 0.6);
    const auto first = loudestIndex (out, 0, 0, 18000);
    EXPECT_NEAR (first, 12000, 3);
    EXPECT_NEAR (loudestIndex (out, 0, first + 100, out.getNumSamples()) - first, 12000, 3);

    // A 1 kHz burst, which the filters pass: each echo has half the level.
    const auto burst = responseTo (delay, 48000.0, [] (int, int n) { return n < 2400 ? std::sin (0.1309f * (float) n) : 0.0f; }, 0.6);
    EXPECT_NEAR (rmsOf (burst, 0, 24200, 26200) / rmsOf (burst, 0, 12200, 14200), 0.5f, 0.01f);
}

TEST (DelayModules, OneBarAtThirtyBpmOrSlowerIsFourSeconds)
{
    RackRig rig;
    auto& block = rig.rack.inserts[3]->getParameters();
    Pyxv2delayAudioProcessor<DelayProcessorType::delay> delay (block);
    block.ctrl[1]->setValue (1.0f); // "1 Bar"

    EXPECT_EQ (delay.subDivision->getText (1.0f, 100), "1 Bar");
    EXPECT_FLOAT_EQ (delay.timeOfSide (0, 30.0), 8000.0f);
    EXPECT_FLOAT_EQ (delay.timeOfSide (0, 10.0), 8000.0f) << "slower tempos count as 30 bpm";

    // The line holds four seconds: the bar's echo comes after them.
    TempoPlayHead playHead (30.0);
    delay.setPlayHead (&playHead);
    block.dryWet->setValue (1.0f);
    delay.prepareToPlay (48000.0, 256);
    const auto out = impulseResponse (delay, 48000.0, 1.0f, 1.0f, 4.5);
    EXPECT_NEAR (loudestIndex (out, 0, 0, out.getNumSamples()), 4 * 48000, 25);

    block.ctrl[2]->setValue (0.0f); // sync off: the time in ms wins
    block.ctrl[0]->setValue (delay.delayTime->realToNormalised (100.0f));
    EXPECT_NEAR (delay.timeOfSide (0, 30.0), 100.0f, 0.01f);
}

TEST (DelayModules, DualDelayScalesEachSidesFeedbackToItsTime)
{
    RackRig rig;
    Pyxv2delayAudioProcessor<DelayProcessorType::dualDelay> dual (rig.rack.inserts[3]->getParameters());

    EXPECT_FLOAT_EQ (dual.feedbackOfSide (500.0f), 0.5f);   // 0.5 ^ 1
    EXPECT_FLOAT_EQ (dual.feedbackOfSide (250.0f), std::sqrt (0.5f));
    EXPECT_EQ (dual.control (2).displayName, "Insert Fx 4 - Delay Time Right");
}

TEST (DelayModules, PingPongAlternatesAndTheRightLineGetsNoDryInput)
{
    RackRig rig;
    auto& block = rig.rack.inserts[3]->getParameters();
    Pyxv2delayAudioProcessor<DelayProcessorType::pingPong> pingPong (block);
    block.dryWet->setValue (1.0f);
    pingPong.prepareToPlay (48000.0, 256);

    // An impulse on the right only: it enters the left line as half the mono
    // sum and comes back left, then right, then left.
    const auto out = impulseResponse (pingPong, 48000.0, 0.0f, 1.0f, 0.9);
    const auto energy = [&] (int channel, int centre)
    {
        auto sum = 0.0;
        for (int i = centre - 200; i < centre + 200; ++i)
            sum += (double) out.getSample (channel, i) * out.getSample (channel, i);
        return sum;
    };

    EXPECT_GT (energy (0, 12000), 0.1);
    EXPECT_LT (energy (1, 12000), 1.0e-9);
    EXPECT_LT (energy (0, 24000), 1.0e-9);
    EXPECT_GT (energy (1, 24000), 0.01);
    EXPECT_GT (energy (0, 36000), 0.001);
    EXPECT_LT (energy (1, 36000), 1.0e-9);

    for (int i = 0; i < 11000; ++i)
        ASSERT_EQ (out.getSample (1, i), 0.0f) << "the right side is silent before the first crossing " << i;
}

// Ctrl 1's modulation, read through "delay_ms", moves both sides' time in
// "Delay" and "Ping-Pong" as it does the left time in "Dual Delay".
TEST (DelayModules, TheTimeFollowsItsModulation)
{
    const auto firstEcho = [] (auto&& delay, FxModule::ParameterBlock& block, bool modulated)
    {
        block.dryWet->setValue (1.0f);
        block.ctrl[3]->setValue (0.0f); // one echo
        auto& time = *block.ctrl[0];
        time.useCount = modulated ? 1 : 0;
        time.modulationBuffer.setSize (1, 256);
        juce::FloatVectorOperations::fill (time.modulationBuffer.getWritePointer (0), 0.1f, 256);
        delay.prepareToPlay (48000.0, 256);
        const auto out = impulseResponse (delay, 48000.0, 1.0f, 0.0f, 1.0);
        return loudestIndex (out, 0, 0, 48000);
    };
    // 250 ms synced, plus 1 + 3499 x 0.1 ms.
    const auto moved = (int) std::lround (48.0 * (250.0 + 1.0 + 349.9));

    for (const auto modulated : { false, true })
    {
        RackRig rig;
        auto& block = rig.rack.inserts[3]->getParameters();
        const auto delayEcho = firstEcho (Pyxv2delayAudioProcessor<DelayProcessorType::delay> (block), block, modulated);
        EXPECT_NEAR (delayEcho, modulated ? moved : 12000, 3) << "Delay " << modulated;

        const auto pingPongEcho = firstEcho (Pyxv2delayAudioProcessor<DelayProcessorType::pingPong> (block), block, modulated);
        EXPECT_NEAR (pingPongEcho, modulated ? moved : 12000, 3) << "Ping-Pong " << modulated;
    }
}
