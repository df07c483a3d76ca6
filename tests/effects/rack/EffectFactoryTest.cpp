#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/MessageLoop.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

using pyx::test::RackRig;

TEST (EffectFactory, TheTypeTableNamesEveryType)
{
    const std::pair<int, const char*> rows[] = {
        { 0, "None" }, { 1, "Chorus" }, { 5, "Ping-Pong" }, { 11, "TubeDrive" }, { 17, "" }, { 21, "Multi Lim." },
        { 22, "Multi Comp." }, { 25, "Swirlane" }, { 27, "Dual Delay" },
    };

    for (const auto& [type, name] : rows)
        EXPECT_STREQ (effectTypeNames[type], name) << type;
}

TEST (EffectFactory, TypesWithoutAModuleBuildNothingAndNeutraliseTheControlNames)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[1];
    auto& block = slot.getParameters();

    for (const auto type : { 0, 17, 28, -1, 1000 })
    {
        block.ctrl[4]->displayName = "Insert Fx 2 - Rate";
        EXPECT_EQ (createEffectModule (slot, block, type), nullptr) << type;

        for (size_t n = 0; n < 8; ++n)
            EXPECT_EQ (block.ctrl[n]->displayName, "Insert Fx 2 - CTRL " + juce::String (n + 1));
    }

    EXPECT_EQ (block.ctrl[4]->getName (100), "Insert Fx 2 Ctrl 5") << "the host's name never changes";
    EXPECT_EQ (block.ctrl[4]->idName, "Insert Fx 2 Ctrl 5");
}

TEST (EffectFactory, AControlNameKeepsItsSlotPartWhateverItsLabel)
{
    RackRig rig;
    auto& control = *rig.rack.sends[1]->getParameters().ctrl[1];

    const std::pair<const char*, const char*> cases[] = {
        { "Send Fx 2 Ctrl 2", "Send Fx 2 - Diffusion" },
        { "Send Fx 2 - Diffusion", "Send Fx 2 - Diffusion" },
        { "SEND FX 2 - Size", "SEND FX 2 - Diffusion" },
        { "Ctrl", "Ctr - Diffusion" },
    };

    for (const auto& [before, after] : cases)
    {
        control.displayName = before;
        setFxControlName (control, "Diffusion");
        EXPECT_EQ (control.displayName, after) << before;
    }
}

TEST (EffectFactory, OnlyANewControlNameIsAnnounced)
{
    struct Counter : public juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
        int changes = 0;
    };

    RackRig rig;
    auto& control = *rig.rack.sends[1]->getParameters().ctrl[3];
    control.displayName = "Send Fx 2 - CTRL 4";
    Counter counter;
    control.addChangeListener (&counter);

    setFxControlName (control, "Phaser Order");
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (control.displayName, "Send Fx 2 - Phaser Order");
    EXPECT_EQ (counter.changes, 1);

    setFxControlName (control, "Phaser Order");
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (counter.changes, 1);
    control.removeChangeListener (&counter);
}
