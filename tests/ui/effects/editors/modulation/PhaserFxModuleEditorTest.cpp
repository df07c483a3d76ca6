#include "effects/rack/EffectTypes.h"
#include "support/ComponentSearch.h"
#include "support/FxEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/effects/editors/modulation/PhaserFxModuleEditor.h"

#include <thread>

namespace
{
struct PhaserRig
{
    bool visible (const char* name) { return pyx::test::findNamed (editor, name)->isVisible(); }

    pyx::test::FxEditorRig rig;
    PhaserFxModuleEditor editor { rig.choose<PhaserFxModule> (pyx::effects::phaser) };
};
} // namespace

// Sync on swaps the free rate knob for the division knob, whether the switch
// is clicked or automation turns it on from another thread.
TEST (PhaserFxModuleEditor, SyncSwapsTheRateKnobForTheDivisionKnob)
{
    PhaserRig p;
    EXPECT_TRUE (p.visible ("sliderRate"));
    EXPECT_FALSE (p.visible ("sliderSync"));

    auto* sync = pyx::test::findNamed<ParamButton> (p.editor, "buttonSync");
    ASSERT_NE (sync, nullptr);
    EXPECT_EQ (sync->getParameter(), &p.rig.control (7));
    sync->getButton().triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return p.rig.control (7).getValue() > 0.5f; }));
    EXPECT_FALSE (p.visible ("sliderRate"));
    EXPECT_TRUE (p.visible ("sliderSync"));

    std::thread automation ([&] { p.rig.control (7).setValueNotifyingHost (0.0f); });
    automation.join();
    EXPECT_TRUE (p.visible ("sliderSync")) << "changed off the message thread";
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return p.visible ("sliderRate"); }));
    EXPECT_FALSE (p.visible ("sliderSync"));
}

// The stage knob stops at the 17 stage counts, the division knob at the 19
// divisions, each of which it reaches.
TEST (PhaserFxModuleEditor, SteppedKnobsSnapToTheirValues)
{
    PhaserRig p;
    auto* poles = pyx::test::findNamed<FxSlider> (p.editor, "sliderPoles");
    auto* division = pyx::test::findNamed<FxSlider> (p.editor, "sliderSync");
    EXPECT_DOUBLE_EQ (poles->getInterval(), 1.0 / 16.0);
    EXPECT_DOUBLE_EQ (division->getInterval(), 1.0 / 18.0);

    juce::StringArray texts;
    for (int i = 0; i <= 18; ++i)
        texts.addIfNotAlreadyThere (division->getTextFromValue (division->snapValue (i / 18.0 + 0.01, juce::Slider::notDragging)));
    EXPECT_EQ (texts.size(), 19);
}
