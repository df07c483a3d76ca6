/*
 * Checks the effect rack from outside: parameter order and text, signal routing through inserts
 * and sends, and the lists that hold the chain order. Each test builds its own RackRig, hosts
 * simple modules in the slots, sets levels through the parameters and compares rendered samples
 * with hand-worked sums. A hosted module multiplies its input by the first number given to host
 * and adds the second. Level changes ramp in, so tests that need a settled level render one block
 * first and measure the next; module and ramp state carries over between process calls on the same
 * rig.
 */
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

using pyx::test::RackRig;

namespace
{
// Rack parameters follow the rig's own in the processor's list, so index 0 is the first one after
// hostParameters. The index must name an existing PluginParameter, since the cast result is
// dereferenced directly.
PluginParameter& rackParameter (const RackRig& rig, int index)
{
    return *dynamic_cast<PluginParameter*> (rig.processor.getParameters()[RackRig::hostParameters + index]);
}

void setOn (PluginParameter* parameter, bool on) { parameter->setValueNotifyingHost (on ? 1.0f : 0.0f); }

std::vector<int> toVector (const juce::Array<int>& list) { return { list.begin(), list.end() }; }
} // namespace

TEST (PyxFxProcessor, RegistersItsParametersInHostOrder)
{
    RackRig rig;
    ASSERT_EQ (rig.processor.getParameters().size(), RackRig::hostParameters + PyxFxProcessor::numParameters);

    struct Row
    {
        int index;
        const char* id;
        const char* name;
    };

    // The layout behind the sums: each send has six level parameters from 16 on (dry, then five
    // insert taps), so send 2's tap 3 is 16 + 6 + 3 = 25. Five inserts of 13 parameters start at
    // 29, and the sends of 12 follow at 94, which puts the last control of send 2 at 94 + 12 + 11
    // = 117.
    const Row rows[] = {
        { 0, "filter1Q", "EQ Filter 1 Q" },
        { 3, "filter1Bypass", "EQ Filter 1 Bypass" },
        { 14, "filter4Gain", "EQ Filter 4 Gain" },
        { 16, "SendFx1DryGain", "Send Fx 1Dry Gain" },
        { 17, "SendFx1Fx1Gain", "Send Fx 1Fx 1 Gain" },
        { 25, "SendFx2Fx3Gain", "Send Fx 2Fx 3 Gain" },
        { 28, "SendFx1Send0Gain", "Send Fx 1 Send 0 Gain" },
        { 29, "InsertFx1Active", "Insert Fx 1 Active" },
        { 29 + 2 * 13 + 2, "InsertFx3DryWet", "Insert Fx 3 Dry/Wet" },
        { 29 + 13 - 1, "InsertFx1PostSendStatus", "Insert Fx 1 Post Send Status" },
        { 29 + 5 * 13, "SendFx1Active", "Send Fx 1 Active" },
        { 29 + 5 * 13 + 8, "SendFx1Ctrl5", "Send Fx 1 Ctrl 5" },
        { 117, "SendFx2Ctrl8", "Send Fx 2 Ctrl 8" },
    };

    for (const auto& row : rows)
    {
        const auto& parameter = rackParameter (rig, row.index);
        EXPECT_EQ (parameter.getParameterID(), row.id) << row.index;
        EXPECT_EQ (parameter.getName (100), row.name) << row.index;
    }

    const auto& insert = rig.rack.inserts[4]->getParameters();
    const auto& send = rig.rack.sends[1]->getParameters();
    EXPECT_NE (insert.postSendStatus, nullptr);
    EXPECT_EQ (send.postSendStatus, nullptr) << "a send has 12 parameters";
    EXPECT_EQ (insert.active->getText (0.0f, 10), "bypassed");
    EXPECT_EQ (insert.inputGain->getText (0.0f, 10), "-inf");
    EXPECT_FLOAT_EQ (insert.dryWet->getValue(), 1.0f);
}

TEST (PyxFxProcessor, SendLevelsReadInDecibels)
{
    RackRig rig;
    // The text is 20 * log10 of the value, so 0.5 gives -6.02. At 0.001, which would be -60 dB,
    // the display already reads as minus infinity, just as it does for zero.
    const std::pair<float, const char*> cases[] = {
        { 1.0f, "+0.00 dB" }, { 0.5f, "-6.02 dB" }, { 0.001f, "-INF dB" }, { 0.0f, "-INF dB" }, { 0.1f, "-20.00 dB" },
    };

    for (const auto& [value, text] : cases)
    {
        EXPECT_EQ (rig.rack.sendLevels[0].dry->getText (value, 20), text);
        EXPECT_EQ (rig.rack.sendLevels[1].inserts[2]->getText (value, 20), text);
    }
}

TEST (PyxFxProcessor, AnEmptyRackPassesItsInputUnchanged)
{
    RackRig rig;
    rig.rack.sendLevels[0].dry->setValueNotifyingHost (1.0f);
    rig.rack.inserts[0]->getParameters().active->setValueNotifyingHost (1.0f); // on, but hosting nothing

    // Exact equality is meant: with no module hosted, neither the open dry level nor the active
    // insert may touch the samples, not even by rounding.
    const auto out = rig.process (0.25f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < RackRig::blockSize; ++i)
            ASSERT_EQ (out.getSample (c, i), 0.25f);
}

TEST (PyxFxProcessor, ASendLevelRampsOver256SamplesAtAnyRate)
{
    for (const auto rate : { 44100.0, 96000.0 })
    {
        RackRig rig;
        // Preparing again at the other rate must leave the ramp length alone, because it is
        // counted in samples and not in milliseconds.
        rig.rack.prepareToPlay (rate, RackRig::blockSize);
        rig.host (*rig.rack.sends[0], 1.0f, 0.0f);
        rig.rack.sendLevels[0].dry->setValueNotifyingHost (1.0f);

        // The send returns its input at the dry level on top of the main signal.
        const auto out = rig.process (1.0f);
        for (int n = 0; n < 300; ++n)
            ASSERT_NEAR (out.getSample (0, n), 1.0f + juce::jmin (1.0f, (float) n / 256.0f), 1.0e-5f) << n;
    }
}

TEST (PyxFxProcessor, InsertTapsFeedTheSendsButPostSendInsertsDoNot)
{
    struct Case
    {
        bool postSend;
        float expected; // input 1, insert doubles, send returns its bus
    };

    // Before the sends, the doubled insert output of 2 is tapped at level 1 and comes back once
    // more, giving 4. As a post-send insert it still doubles the main signal, but its tap feeds
    // nothing, so 2 remains.
    for (const auto& c : { Case { false, 2.0f + 2.0f }, Case { true, 2.0f } })
    {
        RackRig rig;
        rig.host (*rig.rack.inserts[2], 2.0f, 0.0f);
        rig.host (*rig.rack.sends[1], 1.0f, 0.0f);
        rig.rack.sendLevels[1].inserts[2]->setValueNotifyingHost (1.0f);
        setOn (rig.rack.inserts[2]->getParameters().postSendStatus, c.postSend);

        rig.process (1.0f); // the tap level ramps in
        EXPECT_NEAR (rig.process (1.0f).getSample (1, 100), c.expected, 1.0e-5f) << c.postSend;
    }
}

TEST (PyxFxProcessor, ASwitchedOffSendReturnsNothingWhileItsRampsRunOn)
{
    RackRig rig;
    rig.host (*rig.rack.sends[0], 1.0f, 0.5f); // returns 0.5 even from silence
    EXPECT_NEAR (rig.process (0.0f).getSample (0, 10), 0.5f, 1.0e-5f);

    setOn (rig.rack.sends[0]->getParameters().active, false);
    rig.rack.sendLevels[0].dry->setValueNotifyingHost (1.0f);
    // Sample 300 lies past the 256-sample ramp, so a send that still returned its bus would show
    // up here as 2.5 and not 1.
    EXPECT_NEAR (rig.process (1.0f).getSample (0, 300), 1.0f, 1.0e-5f);

    setOn (rig.rack.sends[0]->getParameters().active, true);
    // Sample 0 is input 1 plus the send's 1 * 1 + 0.5. Had the ramp waited for the send to come
    // back on, the dry feed would start at zero and give 1.5.
    EXPECT_NEAR (rig.process (1.0f).getSample (0, 0), 2.5f, 1.0e-5f) << "the dry ramp ended while the send was off";
}

TEST (PyxFxProcessor, ASendSwitchedOffDuringTheBlockReturnsNothingForIt)
{
    // The insert switches send 1 off after the send took its feed.
    struct SwitchingOff : public pyx::test::TestEffectModule
    {
        SwitchingOff (FxModule::ParameterBlock& block, BoolParameter& toSwitch)
            : TestEffectModule (block, 1.0f, 0.0f), send (toSwitch) {}
        void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
        {
            // The switch happens inside the audio call, after the rack has begun the block, which
            // a change made between two process calls could not reproduce.
            send.setValue (0.0f);
            TestEffectModule::processBlock (buffer, midi);
        }
        BoolParameter& send;
    };

    RackRig rig;
    rig.host (*rig.rack.sends[0], 1.0f, 0.0f);
    rig.rack.sendLevels[0].dry->setValueNotifyingHost (1.0f);
    rig.process (0.0f); // the dry level ramps in

    auto& insert = *rig.rack.inserts[0];
    // The factory overload puts a custom module in the slot under type 1. It bypasses rig.host, so
    // the test switches the insert on itself.
    insert.setEffectType (1, [&] (FxModule::ParameterBlock& block)
                          { return std::make_unique<SwitchingOff> (block, *rig.rack.sends[0]->getParameters().active); });
    setOn (insert.getParameters().active, true);
    // The insert has unity gain, so 0.5 is the main signal alone; adding the unprocessed send feed
    // would make it 1.
    EXPECT_NEAR (rig.process (0.5f).getSample (0, 100), 0.5f, 1.0e-5f) << "no raw feed returned";
}

TEST (PyxFxProcessor, SendOneFeedsSendTwo)
{
    RackRig rig;
    rig.host (*rig.rack.sends[0], 0.0f, 0.25f);
    rig.host (*rig.rack.sends[1], 2.0f, 0.0f);
    rig.rack.sendToSendLevel->setValueNotifyingHost (0.5f);

    rig.process (0.0f);
    // Send 1 makes 0.25 from silence. Half of that, 0.125, enters send 2 and is doubled to 0.25,
    // so both returns together give 0.5.
    EXPECT_NEAR (rig.process (0.0f).getSample (0, 0), 0.25f + 2.0f * 0.5f * 0.25f, 1.0e-5f);
}

TEST (PyxFxProcessor, InsertsRunInChainOrder)
{
    RackRig rig;
    rig.host (*rig.rack.inserts[0], 2.0f, 0.0f);
    rig.host (*rig.rack.inserts[1], 1.0f, 1.0f);
    // Doubling first gives 1 * 2 + 1 = 3; once the adding insert is moved to the front, the result
    // is (1 + 1) * 2 = 4.
    EXPECT_NEAR (rig.process (1.0f).getSample (0, 0), 3.0f, 1.0e-5f);

    rig.rack.moveInsert (1, 0);
    EXPECT_NEAR (rig.process (1.0f).getSample (0, 0), 4.0f, 1.0e-5f);
}

TEST (PyxFxProcessor, MovingAnInsertShiftsTheOthersAndResortsThePostSendList)
{
    RackRig rig;
    int changes = 0;
    rig.rack.onRackChanged = [&changes] { ++changes; };
    setOn (rig.rack.inserts[3]->getParameters().postSendStatus, true);
    setOn (rig.rack.inserts[0]->getParameters().postSendStatus, true);
    // Switching on an insert that is already on must not list it twice. Insert 3 was switched on
    // first, yet the list follows the chain order and not the order of switching.
    setOn (rig.rack.inserts[0]->getParameters().postSendStatus, true);
    EXPECT_EQ (toVector (rig.rack.postSendInserts), (std::vector<int> { 0, 3 }));

    rig.rack.moveInsert (0, 4);
    EXPECT_EQ (toVector (rig.rack.insertsOrder), (std::vector<int> { 1, 2, 3, 4, 0 }));
    // Insert 0 now runs last, so it comes after 3 here too. The single change counted is the move;
    // the post-send switches did not call onRackChanged.
    EXPECT_EQ (toVector (rig.rack.postSendInserts), (std::vector<int> { 3, 0 }));
    EXPECT_EQ (changes, 1);

    // A source index outside 0 to 4 leaves the order as it was.
    rig.rack.moveInsert (5, 0);
    rig.rack.moveInsert (-1, 2);
    EXPECT_EQ (toVector (rig.rack.insertsOrder), (std::vector<int> { 1, 2, 3, 4, 0 }));

    setOn (rig.rack.inserts[3]->getParameters().postSendStatus, false);
    EXPECT_EQ (toVector (rig.rack.postSendInserts), (std::vector<int> { 0 }));
}

TEST (PyxFxProcessor, SetInsertIgnoresIndicesOutsideTheRack)
{
    RackRig rig;
    // The last argument is the effect type. One bad index among the first two is enough to drop
    // the whole call, so neither the order nor the type of insert 0 changes.
    rig.rack.setInsert (5, 0, 2);
    rig.rack.setInsert (0, -1, 2);
    EXPECT_EQ (toVector (rig.rack.insertsOrder), (std::vector<int> { 0, 1, 2, 3, 4 }));
    EXPECT_EQ (rig.rack.inserts[0]->getEffectType(), 0);

    rig.rack.setInsert (1, 1, 24);
    EXPECT_EQ (rig.rack.inserts[1]->getEffectType(), 24);
}
