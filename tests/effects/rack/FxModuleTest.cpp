#include "effects/rack/EffectTypes.h"
#include "support/MessageLoop.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

using pyx::test::RackRig;

namespace
{
struct RecordingListener : public FxModule::Listener
{
    void effectAboutToChange (FxModule* slot) override { record ("about", slot); }
    void effectChanged (FxModule* slot, int type) override { record ("changed " + juce::String (type), slot); }

    void record (const juce::String& event, FxModule* slot)
    {
        events.add (event);
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        modules.push_back (slot->getModule());
    }

    juce::StringArray events;
    std::vector<EffectModule*> modules;
    bool onMessageThread = true;
};

struct LifeSign : public pyx::test::TestEffectModule
{
    LifeSign (FxModule::ParameterBlock& block, bool& aliveFlag) : TestEffectModule (block, 1.0f, 0.0f), alive (aliveFlag)
    {
        alive = true;
    }
    ~LifeSign() override { alive = false; }
    bool& alive;
};

// A module whose release takes a while, and which tells when it is deleted
// during one.
struct SlowRelease : public pyx::test::TestEffectModule
{
    SlowRelease (FxModule::ParameterBlock& block, std::atomic<bool>& releasingFlag, std::atomic<bool>& deletedFlag)
        : TestEffectModule (block, 1.0f, 0.0f), releasing (releasingFlag), deletedWhileReleasing (deletedFlag) {}

    ~SlowRelease() override { deletedWhileReleasing = deletedWhileReleasing || releasing; }

    // Touches nothing of its own once it waits, so that a module deleted
    // meanwhile is only reported.
    void releaseResources() override
    {
        auto& flag = releasing;
        flag = true;
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        flag = false;
    }

    std::atomic<bool>& releasing;
    std::atomic<bool>& deletedWhileReleasing;
};
} // namespace

TEST (FxModule, ChangingTheEffectTellsTheListenersOnceAroundTheSwap)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    RecordingListener listener;
    slot.addListener (&listener);

    auto& module = rig.host (slot, 1.0f, 0.0f, 4);
    EXPECT_EQ (module.prepareCalls, 1) << "prepared before its first block";
    slot.setEffectType (4);
    EXPECT_EQ (slot.getModule(), &module) << "the same type keeps the module";

    slot.setEffectType (0);
    EXPECT_EQ (listener.events, juce::StringArray ({ "about", "changed 4", "about", "changed 0" }));
    EXPECT_EQ (listener.modules[2], &module) << "the old module still exists while listeners let go of it";
    EXPECT_EQ (slot.getModule(), nullptr);
    slot.removeListener (&listener);
}

TEST (FxModule, AChangeFromAnotherThreadIsAnnouncedOnTheMessageThreadBeforeTheOldModuleGoes)
{
    RackRig rig;
    auto& slot = *rig.rack.sends[0];
    bool oldAlive = false;
    slot.setEffectType (2, [&] (FxModule::ParameterBlock& block) { return std::make_unique<LifeSign> (block, oldAlive); });

    RecordingListener listener;
    listener.record ("start", &slot);
    slot.addListener (&listener);
    auto* oldModule = slot.getModule();
    std::thread ([&] { slot.setEffectType (0); }).join();

    EXPECT_EQ (slot.getEffectType(), 0);
    EXPECT_TRUE (oldAlive) << "kept until the listeners have heard";
    EXPECT_EQ (slot.getAnnouncedModule(), oldModule) << "what the editor shows until it hears";
    EXPECT_EQ (slot.getAnnouncedEffectType(), 2);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return listener.events.size() == 3; }));
    EXPECT_EQ (listener.events, juce::StringArray ({ "start", "about", "changed 0" }));
    EXPECT_TRUE (listener.onMessageThread);
    EXPECT_FALSE (oldAlive);
    EXPECT_EQ (slot.getAnnouncedModule(), nullptr);
    EXPECT_EQ (slot.getAnnouncedEffectType(), 0);
    slot.removeListener (&listener);
}

// A host deactivating the instance while a sound loads on another thread
// (under the message-manager lock, so the old module goes at once).
TEST (FxModule, AModuleIsNeverDeletedWhileTheRackReleasesItsResources)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    std::atomic<bool> releasing { false }, deletedWhileReleasing { false };
    slot.setEffectType (2, [&] (FxModule::ParameterBlock& block)
                        { return std::make_unique<SlowRelease> (block, releasing, deletedWhileReleasing); });

    std::thread host ([&] { rig.rack.releaseResources(); });
    while (! releasing)
        std::this_thread::yield();

    slot.setEffectType (0);
    host.join();
    EXPECT_FALSE (deletedWhileReleasing);
}

TEST (FxModule, ASendSlotForcesFullWetWhateverTheEffect)
{
    RackRig rig;

    // Type 17 builds nothing, so an insert keeps its mix; the "Clipper" module
    // (13) starts its slot at full wet itself.
    for (const auto& [type, insertMix] : { std::pair { 17, 0.3f }, { 13, 1.0f } })
        for (auto* slot : { rig.rack.sends[1], rig.rack.inserts[1] })
        {
            slot->getParameters().dryWet->setValueNotifyingHost (0.3f);
            slot->setEffectType (type);
            EXPECT_FLOAT_EQ (slot->getParameters().dryWet->getValue(), slot->isSend ? 1.0f : insertMix) << type;
        }
}

TEST (FxModule, AnInactiveSlotLeavesTheBufferUntouchedAndItsMetersFall)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    rig.host (slot, 1.0f, 0.5f);

    rig.process (0.0f);
    const auto peak = slot.meters[1].level.load();
    EXPECT_NEAR (peak, 0.5f, 1.0e-5f);

    slot.getParameters().active->setValueNotifyingHost (0.0f);
    EXPECT_EQ (rig.process (0.125f).getSample (1, 7), 0.125f);
    EXPECT_LT (slot.meters[1].level.load(), peak);
}

// A module being built writes its start values (here Dry/Wet 0 and a Ctrl)
// while the old module runs on: they reach the slot only with the new module.
TEST (FxModule, TheOldModuleRunsOnItsOwnValuesWhileTheNewOneIsBuilt)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[2];
    rig.host (slot, 2.0f, 0.0f);
    auto& block = slot.getParameters();
    juce::WaitableEvent building, release;

    std::thread changer ([&]
    {
        slot.setEffectType (5, [&] (FxModule::ParameterBlock& staged)
        {
            staged.dryWet->setValueNotifyingHost (0.0f);
            staged.ctrl[0]->setValue (0.7f);
            building.signal();
            release.wait (10000);
            return std::make_unique<pyx::test::TestEffectModule> (staged, 3.0f, 0.0f);
        });
    });
    ASSERT_TRUE (building.wait (5000));

    EXPECT_EQ (block.dryWet->getValue(), 1.0f);
    EXPECT_EQ (block.ctrl[0]->getValue(), 0.0f);

    juce::AudioBuffer<float> buffer (2, 64);
    juce::WaitableEvent processed;
    std::thread audio ([&]
    {
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.25f, 64);
        juce::MidiBuffer midi;
        slot.processBlock (buffer, midi);
        processed.signal();
    });
    EXPECT_TRUE (processed.wait (5000)) << "the block ran with the old module while the new one was built";
    audio.join();
    EXPECT_NEAR (buffer.getSample (0, 63), 0.5f, 1.0e-6f) << "on the old module's full mix";

    release.signal();
    changer.join();
    EXPECT_EQ (slot.getEffectType(), 5);
    EXPECT_EQ (block.dryWet->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (block.ctrl[0]->getValue(), 0.7f);
    EXPECT_NEAR (rig.process (0.25f).getSample (0, 10), 0.25f, 1.0e-6f) << "the new module on its own values";
    pyx::test::runMessageLoopFor (10);
}

// A change on another thread names the Ctrl parameters for the menus on
// the message thread, which reads the names.
TEST (FxModule, ControlNamesChangeOnTheMessageThread)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    slot.setEffectType (0);
    const auto before = slot.getParameters().ctrl[0]->displayName;
    std::thread ([&] { slot.setEffectType (1); }).join();

    EXPECT_EQ (slot.getParameters().ctrl[0]->displayName, before);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return slot.getParameters().ctrl[0]->displayName != before; }));
    EXPECT_EQ (slot.getParameters().ctrl[0]->displayName, "Insert Fx 1 - Chorus Rate");
}

// The names a build starts from are those of the build before, never the
// real parameters' own, which the message thread writes.
TEST (FxModule, ABuildStartsFromTheNamesOfTheBuildBefore)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    slot.setEffectType (1);
    const auto built = slot.getParameters().ctrl[0]->displayName;
    slot.getParameters().ctrl[0]->displayName = "Insert Fx 1 - Renamed";

    juce::String staged;
    slot.setEffectType (2, [&] (FxModule::ParameterBlock& block)
    {
        staged = block.ctrl[0]->displayName;
        return std::unique_ptr<EffectModule>();
    });

    EXPECT_EQ (staged, built);
}

TEST (FxModule, ANonFiniteOutputIsSilencedAndTheModuleReset)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[1];
    auto& module = rig.host (slot, 1.0f, std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ (module.prepareCalls, 1);

    const auto output = rig.process (0.25f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), 0.0f) << c << " " << i;
    EXPECT_TRUE (std::isfinite (slot.meters[0].level.load()));

    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return module.prepareCalls == 2; })) << "reset off the audio thread";
}

namespace
{
// A 440 Hz sine of amplitude 0.1 through a rack with the type in its first
// insert: the RMS of `blocks` blocks of the rack's output, or -1 once a sample
// was not finite. With a NaN block first, the sine starts once the slot has
// reset its module and the rack sounds again (within two seconds).
double rmsAfter (int type, bool nanBlockFirst, int blocks)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    slot.setEffectType (type);
    slot.getParameters().active->setValueNotifyingHost (1.0f);

    juce::AudioBuffer<float> buffer (2, RackRig::blockSize);
    juce::MidiBuffer midi;
    int position = 0;
    const auto processSine = [&]
    {
        for (int i = 0; i < RackRig::blockSize; ++i, ++position)
            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, i, 0.1f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) position
                                                         / (float) RackRig::sampleRate));
        rig.rack.processBlock (buffer, midi, false);
        return buffer.getMagnitude (0, RackRig::blockSize) > 0.0f;
    };

    if (nanBlockFirst)
    {
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), std::numeric_limits<float>::quiet_NaN(),
                                               RackRig::blockSize);
        rig.rack.processBlock (buffer, midi, false);

        if (! pyx::test::runMessageLoopUntil (processSine, 2000))
            return 0.0;
    }

    double sum = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        processSine();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < RackRig::blockSize; ++i)
            {
                const auto v = (double) buffer.getSample (c, i);
                if (! std::isfinite (v))
                    return -1.0;
                sum += v * v;
            }
    }
    return std::sqrt (sum / (2.0 * blocks * RackRig::blockSize));
}
} // namespace

// Whatever state a non-finite block left in a module (tanks, filters, gain
// followers) goes with the reset: every type sounds again, finite and about
// as loud as a fresh module of its type, and the rest of the rack with it.
TEST (FxModule, EveryModuleTypeComesBackFromANonFiniteBlock)
{
    for (int type = 1; type < pyx::effects::numEffectTypes; ++type)
    {
        if (juce::String (effectTypeNames[type]).isEmpty())
            continue;

        SCOPED_TRACE (effectTypeNames[type]);
        const auto fresh = rmsAfter (type, false, 40);
        const auto recovered = rmsAfter (type, true, 40);
        ASSERT_GT (fresh, 1.0e-3);
        EXPECT_GT (recovered, 0.5 * fresh) << "fresh " << fresh;
        EXPECT_LT (recovered, 2.0 * fresh) << "fresh " << fresh;
    }
}

namespace
{
// A rack whose first insert hosts a type, switched on, after a block of NaN
// faulted it.
struct FaultedSlot
{
    FaultedSlot (int typeToHost, bool controlsHigh) : type (typeToHost), controlsAllHigh (controlsHigh)
    {
        slot.setEffectType (type);
        slot.getParameters().active->setValueNotifyingHost (1.0f);

        if (controlsAllHigh)
            for (auto* control : slot.getParameters().ctrl)
                control->setValueNotifyingHost (0.75f);

        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), std::numeric_limits<float>::quiet_NaN(),
                                               RackRig::blockSize);
        faulted = ! slot.processBlock (buffer, midi);
    }

    // The next block of a 440 Hz sine of amplitude 0.1; true when it stands.
    bool processSine()
    {
        for (int i = 0; i < RackRig::blockSize; ++i, ++position)
            for (int c = 0; c < 2; ++c)
                buffer.setSample (c, i, 0.1f * std::sin (juce::MathConstants<float>::twoPi * 440.0f * (float) position
                                                         / (float) RackRig::sampleRate));

        return slot.processBlock (buffer, midi);
    }

    const int type;
    const bool controlsAllHigh;
    RackRig rig;
    FxModule& slot = *rig.rack.inserts[0];
    juce::AudioBuffer<float> buffer { 2, RackRig::blockSize };
    juce::MidiBuffer midi;
    int position = 0;
    bool faulted = false;
};
} // namespace

// One reset after a non-finite block rids a module of everything the block
// left in it (lines, tanks, filters, followers, the distortions' cabinet
// convolution): from the next block on the slot sounds and never faults
// again on a clean signal, with the controls at their defaults and with all
// of them high (which puts a distortion's cabinet in).
TEST (FxModule, OneResetRidsEveryModuleTypeOfANonFiniteBlock)
{
    constexpr int blocksAfterTheReset = 8;
    std::vector<std::unique_ptr<FaultedSlot>> slots;

    for (int type = 1; type < pyx::effects::numEffectTypes; ++type)
        if (juce::String (effectTypeNames[type]).isNotEmpty())
            for (const auto controlsHigh : { false, true })
                slots.push_back (std::make_unique<FaultedSlot> (type, controlsHigh));

    pyx::test::runMessageLoopFor (300); // the resets

    for (auto& s : slots)
    {
        SCOPED_TRACE (testing::Message() << effectTypeNames[s->type] << (s->controlsAllHigh ? ", every control at 0.75" : ""));
        ASSERT_TRUE (s->faulted);

        for (int block = 0; block < blocksAfterTheReset; ++block)
            ASSERT_TRUE (s->processSine()) << "faulted again in block " << block << " after the reset";

        EXPECT_GT (s->buffer.getMagnitude (0, RackRig::blockSize), 1.0e-3f) << "silent";
    }
}

TEST (FxModule, AModuleThatCannotBeBuiltLeavesTheSlotAsItWas)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    auto& module = rig.host (slot, 2.0f, 0.0f, 4);
    RecordingListener listener;
    slot.addListener (&listener);

    EXPECT_NO_THROW (slot.setEffectType (6, [] (FxModule::ParameterBlock& block) -> std::unique_ptr<EffectModule>
    {
        block.ctrl[0]->setValue (0.5f);
        throw std::bad_alloc();
    }));
    EXPECT_EQ (slot.getParameters().ctrl[0]->getValue(), 0.0f) << "nothing the failed build wrote";
    EXPECT_EQ (slot.getModule(), &module);
    EXPECT_EQ (slot.getEffectType(), 4);
    EXPECT_EQ (listener.events, juce::StringArray ({ "about", "changed 4" })) << "the change ended";
    EXPECT_NEAR (rig.process (0.25f).getSample (0, 10), 0.5f, 1.0e-5f) << "the old module still runs";
    slot.removeListener (&listener);
}

// The loading queue's thread looks for work every 10 ms: it runs only while
// a convolution holds it, and one serves every convolution of the rack.
TEST (FxModule, TheRacksConvolutionsShareOneLoadingQueueThatGoesWithTheLast)
{
    using pyx::effects::convolution;
    RackRig rig;
    auto& insert = *rig.rack.inserts[2];
    auto& send = *rig.rack.sends[1];

    std::weak_ptr<juce::dsp::ConvolutionMessageQueue> queue = insert.getConvolutionQueue();
    EXPECT_TRUE (queue.expired()) << "no queue while no convolution holds it";

    insert.setEffectType (convolution);
    send.setEffectType (convolution);
    queue = insert.getConvolutionQueue();
    EXPECT_EQ (queue.lock(), send.getConvolutionQueue());
    EXPECT_EQ (queue.use_count(), 2) << "held by the two modules";

    insert.setEffectType (pyx::effects::chorus);
    send.setEffectType (0);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&queue] { return queue.expired(); }))
        << "gone with the last convolution";
}
