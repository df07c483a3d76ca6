/*
 * Tests the wrapper that sits between a slot's controls and an effect algorithm, with a recorder
 * in the algorithm's place. A rig puts a small module into an insert or send slot; the tests then
 * set controls, fake modulation or attach a play head, run blocks straight through the module, and
 * read what the recorder noted or the buffer holds. The recorder's lists grow with each render
 * call, so a test that counts calls again clears them first.
 */
#include "core/parameters/FloatParameter.h"
#include "effects/modules/frame/EffectsWrapper.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using pyx::test::RackRig;

namespace
{
// Doubles its input and notes, per call, how many samples it got and the
// real value of its first row.
struct RecordingAlgorithm : public Effects
{
    RecordingAlgorithm()
    {
        // Rows count from 0 in the order they are added: 0 is the rate, 1 and 2 the depths. The
        // module's setUpControls() call refers to them by these numbers.
        addRangedParameter ("Rate", linear, hertz, 0.0, 10.0, 0.2f);
        addParameter ("Depth", 4, 0.0f);
        addParameter ("Depth again", 4, 0.0f);
    }

    void reset() override {}
    void updateCoefficients() override {}
    void renderMono (float*, int, const Position&) noexcept override {}

    void renderStereo (float* left, float* right, int numSamples, const Position& position, bool) noexcept override
    {
        callLengths.push_back (numSamples);
        rates.push_back ((double) getParameterValue (0));
        lastBpm = position.bpm;

        for (int i = 0; i < numSamples; ++i)
        {
            left[i] *= 2.0f;
            right[i] *= 2.0f;
        }
    }

    std::vector<int> callLengths;
    std::vector<double> rates;
    double lastBpm = 0.0;
};

// Ctrl2 feeds the rate (0 .. 10 Hz, default 4), Ctrl5 both depth rows.
struct RecordingModule : public EffectsWrapper
{
    // The base is constructed before the member recorder, so it is handed a reference to an object
    // whose constructor has not run; the rows are there only once this body runs.
    explicit RecordingModule (FxModule::ParameterBlock& block) : EffectsWrapper (block, recorder)
    {
        rate = addOwnParameter (new FloatParameter ("Test_rate", "Test Rate", "Hz", 0.0f, 10.0f, 4.0f));
        depth = addOwnParameter (new FloatParameter ("Test_depth", "Test Depth", "%", 0.0f, 100.0f, 25.0f));
        // Controls count from 1 here but from 0 in the block: control 2 is ctrl[1] and control 5
        // is ctrl[4]. The last braces list the rows a control feeds.
        setUpControls ({ { 2, rate, "Test Rate", { 0 } }, { 5, depth, "Test Depth", { 1, 2 } } });
        startMixAt (0.5f);
    }

    using EffectsWrapper::getPosition;

    RecordingAlgorithm recorder;
    FloatParameter* rate = nullptr;
    FloatParameter* depth = nullptr;
};

struct WrapperRig
{
    explicit WrapperRig (bool send = false)
        : slot (send ? *rig.rack.sends[1] : *rig.rack.inserts[0])
    {
        slot.setEffectType (1, [this] (FxModule::ParameterBlock& block)
        {
            // Ownership of the module passes to the caller of this factory, and the plain pointer
            // kept here serves the tests as long as the module stays in its slot.
            auto built = std::make_unique<RecordingModule> (block);
            module = built.get();
            return std::unique_ptr<EffectModule> (std::move (built));
        });
        slot.getParameters().active->setValueNotifyingHost (1.0f);
    }

    juce::AudioBuffer<float> process (float input, int numSamples = RackRig::blockSize)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, numSamples);

        juce::MidiBuffer midi;
        module->processBlock (buffer, midi);
        return buffer;
    }

    // Gives the control a modulation of `step` per sample for the next block.
    static void modulate (FloatParameterMod& control, float step)
    {
        // A use count of 1 marks the control as modulated, and 0 ends it. The buffer covers one
        // rig block, so the next process() must not ask for more samples.
        control.useCount = 1;
        control.modulationBuffer.setSize (1, RackRig::blockSize);
        for (int i = 0; i < RackRig::blockSize; ++i)
            control.modulationBuffer.setSample (0, i, step * (float) i);
    }

    // Members are initialised in this order: slot refers into rig, and block to the parameters of
    // slot.
    RackRig rig;
    FxModule& slot;
    RecordingModule* module = nullptr;
    FxModule::ParameterBlock& block = slot.getParameters();
};

void setReal (PluginParameter& parameter, float real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (real));
}
} // namespace

TEST (EffectsWrapper, ANewModuleSetsItsControlsNamesAndStartingMix)
{
    for (const auto send : { false, true })
    {
        WrapperRig wrapper (send);
        const auto& block = wrapper.block;
        const auto slotName = juce::String (send ? "Send Fx 2" : "Insert Fx 1");

        // 4 on 0 .. 10 Hz is 0.4 and 25 on 0 .. 100 % is 0.25: the slot's controls hold the
        // normalised defaults of the module's own parameters.
        EXPECT_FLOAT_EQ (block.ctrl[1]->getDefaultValue(), 0.4f);
        EXPECT_FLOAT_EQ (block.ctrl[1]->getValue(), 0.4f);
        EXPECT_FLOAT_EQ (block.ctrl[4]->getValue(), 0.25f);
        EXPECT_EQ (block.ctrl[1]->displayName, slotName + " - Test Rate");
        EXPECT_EQ (block.ctrl[4]->displayName, slotName + " - Test Depth");
        EXPECT_EQ (block.ctrl[7]->displayName, slotName + " - -");
        EXPECT_FLOAT_EQ (block.dryWet->getDefaultValue(), 0.5f);
        EXPECT_FLOAT_EQ (block.dryWet->getValue(), send ? 1.0f : 0.5f) << "a send slot takes the whole wet signal";
    }
}

TEST (EffectsWrapper, RowsFollowTheirControlsAndOnlyModulationRunsPerSample)
{
    WrapperRig wrapper;
    auto& recorder = wrapper.module->recorder;

    setReal (*wrapper.block.ctrl[1], 0.7f); // the rate control runs 0 .. 1 itself
    wrapper.process (1.0f);
    ASSERT_EQ (recorder.callLengths, std::vector<int> { RackRig::blockSize });
    EXPECT_NEAR (recorder.rates[0], wrapper.module->rate->normalisedToReal (0.7f), 1.0e-5);
    EXPECT_NEAR ((double) recorder.getParameterValue (2), 25.0, 1.0e-4) << "one control may feed two rows";

    // Modulation of the rate: per sample, each row value from that sample's sum.
    recorder.callLengths.clear();
    recorder.rates.clear();
    WrapperRig::modulate (*wrapper.block.ctrl[1], 0.001f);
    wrapper.process (1.0f);
    ASSERT_EQ ((int) recorder.callLengths.size(), RackRig::blockSize);
    EXPECT_EQ (recorder.callLengths[0], 1);

    // The ramp adds 0.1 at sample 100, giving 0.8, and 0.299 at sample 299, giving 0.999. At
    // sample 400 the sum would be 1.1 and is held at 1.
    for (const auto i : { 0, 100, 299, 400 })
    {
        const auto normalised = std::min (1.0f, 0.7f + 0.001f * (float) i);
        EXPECT_NEAR (recorder.rates[(size_t) i], wrapper.module->rate->normalisedToReal (normalised), 1.0e-4) << i;
    }

    // A modulated control that feeds nothing still makes the block run per sample.
    wrapper.block.ctrl[1]->useCount = 0;
    recorder.callLengths.clear();
    WrapperRig::modulate (*wrapper.block.ctrl[7], 0.001f);
    wrapper.process (1.0f);
    EXPECT_EQ ((int) recorder.callLengths.size(), RackRig::blockSize);
}

TEST (EffectsWrapper, GainsGlideOverATenthOfASecondFromTheOldValue)
{
    struct Case
    {
        float inputDb;
        int sample;
        float expected; // input 1, Dry/Wet 0
    };

    const auto target = std::pow (10.0f, -6.0f / 20.0f);
    // -6 dB is a gain of about 0.501, so halfway, at sample 2400, about 0.751 is due. Sample 4799
    // is one step short of the target, and 4800 samples are a tenth of a second at 48 kHz.
    const Case cases[] = {
        { -6.0f, 0, 1.0f },
        { -6.0f, 2400, 1.0f + (target - 1.0f) * 0.5f },
        { -6.0f, 4799, 1.0f + (target - 1.0f) * 4799.0f / 4800.0f },
        { -6.0f, 4800, target },
        { -61.0f, 4800, 0.000891f },
    };

    for (const auto& c : cases)
    {
        WrapperRig wrapper;
        // With the mix at 0 the recorder's doubling is not heard. The mix is set before
        // prepareToPlay() and the gain after it, so the gain alone still has to move, starting
        // from 1.
        setReal (*wrapper.block.dryWet, 0.0f);
        wrapper.module->prepareToPlay (48000.0, RackRig::blockSize);
        setReal (*wrapper.block.inputGain, c.inputDb);

        float out = 0.0f;
        // Whole blocks run until the one that holds c.sample. Earlier passes read their last
        // sample, which the next pass overwrites; the final one reads index c.sample - done.
        for (int done = 0; done <= c.sample; done += RackRig::blockSize)
            out = wrapper.process (1.0f).getSample (1, std::min (RackRig::blockSize - 1, c.sample - done));

        const auto tolerance = c.sample == 4800 ? 1.0e-6f : 2.0e-4f; // the steps' float sums drift a little
        EXPECT_NEAR (out, c.expected, tolerance) << c.inputDb << " dB at " << c.sample;
    }
}

TEST (EffectsWrapper, AnUnusablePlayHeadTempoOrPositionFallsBack)
{
    struct FixedPlayHead : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (bpm);
            info.setPpqPosition (ppq);
            return info;
        }

        double bpm = 120.0, ppq = 0.0;
    };

    struct Case
    {
        double bpm, ppq, expectedBpm, expectedPpq;
    };

    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto infinity = std::numeric_limits<double>::infinity();
    // Tempo and position fall back separately: in the last case an infinite tempo leaves the
    // position of -2 in force, as a negative position is valid.
    const Case cases[] = {
        { 90.0, 7.5, 90.0, 7.5 },
        { 0.0, nan, 120.0, 0.0 },
        { -40.0, -infinity, 120.0, 0.0 },
        { nan, infinity, 120.0, 0.0 },
        { infinity, -2.0, 120.0, 0.0 },
    };

    // One wrapper serves all cases, so the 120 expected right after the case with 90 shows that
    // the fallback is fixed and not the last usable tempo.
    WrapperRig wrapper;
    FixedPlayHead playHead;
    wrapper.module->setPlayHead (&playHead);

    for (const auto& c : cases)
    {
        playHead.bpm = c.bpm;
        playHead.ppq = c.ppq;
        wrapper.process (0.5f);
        EXPECT_EQ (wrapper.module->getPosition().bpm, c.expectedBpm) << c.bpm;
        EXPECT_EQ (wrapper.module->getPosition().ppqPosition, c.expectedPpq) << c.ppq;
        EXPECT_EQ (wrapper.module->recorder.lastBpm, c.expectedBpm);
    }

    wrapper.module->setPlayHead (nullptr);
    wrapper.process (0.5f);
    EXPECT_EQ (wrapper.module->getPosition().bpm, 120.0) << "no play head";
}
