/*
 * Moves the delay's sync and division parameters, by button, by direct call and from another
 * thread, and checks which time knobs the editor shows and which division button is lit. Control 3
 * is sync, on above 0.5; control 2 is the division, normalised over eight steps. Clicks and
 * changes from other threads arrive through the message loop, so those checks run it first, while
 * a change made on the message thread is expected to show at once.
 */
#include "effects/rack/EffectTypes.h"
#include "support/ComponentSearch.h"
#include "support/FxEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/effects/editors/delay/Pyxv2delayAudioProcessorEditor.h"

#include <thread>

namespace
{
template <DelayProcessorType type>
struct DelayRig
{
    // Derived from the same template argument as the processor and editor classes, so the effect
    // type chosen in the rig can't disagree with the cast to the processor. Any value other than
    // dualDelay and pingPong gives the plain delay.
    static constexpr int effectType = type == DelayProcessorType::dualDelay ? pyx::effects::dualDelay
                                    : type == DelayProcessorType::pingPong  ? pyx::effects::pingPong
                                                                            : pyx::effects::delay;

    // The visible knobs of that name, by their display texts' unit.
    juce::StringArray shown (const char* name)
    {
        // Two knobs may share a name, one in milliseconds and one in divisions, so finding the
        // first match would not do. The text for 0.0 tells them apart, and the list shows when
        // both are visible or neither is.
        juce::StringArray kinds;
        for (auto* child : editor.getChildren())
            if (auto* knob = dynamic_cast<FxSlider*> (child); knob != nullptr && knob->getName() == name && knob->isVisible())
                kinds.add (knob->getTextFromValue (0.0).endsWith ("ms") ? "ms" : "division");
        return kinds;
    }

    bool visible (const char* name) { return pyx::test::findNamed (editor, name)->isVisible(); }

    // Must stay above the editor: members are built in order, and the editor's initialiser takes
    // its processor from this rig. Destruction runs in reverse, so the editor goes first.
    pyx::test::FxEditorRig rig;
    Pyxv2delayAudioProcessorEditor<type> editor { rig.choose<Pyxv2delayAudioProcessor<type>> (effectType) };
};
} // namespace

// The eighth division button switches sync on, selects "1 Bar" and shows the
// division knob; switching sync off keeps that button lit and shows
// milliseconds again.
TEST (Pyxv2delayAudioProcessorEditor, ADivisionButtonTurnsSyncOnAndSelectsItsDivision)
{
    DelayRig<DelayProcessorType::delay> d;
    d.rig.control (3).setValueNotifyingHost (0.0f);
    EXPECT_TRUE (d.visible ("sliderDelayMs"));
    EXPECT_FALSE (d.visible ("sliderSyncValue"));
    EXPECT_TRUE (d.editor.getSyncButton (1)->getToggleState()) << "the default division 1/8";

    d.editor.getSyncButton (7)->triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return d.rig.control (3).getValue() > 0.5f; }));
    // Buttons are numbered from 0, so the eighth is 7 and its parameter value is 7 / 7 = 1.0.
    EXPECT_FLOAT_EQ (d.rig.control (2).getValue(), 1.0f);
    EXPECT_FALSE (d.visible ("sliderDelayMs"));
    EXPECT_TRUE (d.visible ("sliderSyncValue"));
    EXPECT_TRUE (d.editor.getSyncButton (7)->getToggleState());
    EXPECT_FALSE (d.editor.getSyncButton (1)->getToggleState());

    pyx::test::findNamed<ParamButton> (d.editor, "buttonSyncOn")->getButton().triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return d.rig.control (3).getValue() < 0.5f; }));
    EXPECT_TRUE (d.visible ("sliderDelayMs"));
    EXPECT_FALSE (d.visible ("sliderSyncValue"));
    EXPECT_TRUE (d.editor.getSyncButton (7)->getToggleState());
}

// Automation of the division or of sync from another thread reaches the
// editor on the message thread only.
TEST (Pyxv2delayAudioProcessorEditor, AutomationFromAnotherThreadIsShownOnTheMessageThread)
{
    DelayRig<DelayProcessorType::pingPong> d;
    d.rig.control (3).setValueNotifyingHost (0.0f);

    // Joining at once means both parameters have their new values before the next check, yet the
    // message loop has not run. The editor must therefore still show milliseconds. The value 3 / 7
    // belongs to button 3.
    std::thread ([&] {
        d.rig.control (2).setValueNotifyingHost (3.0f / 7.0f);
        d.rig.control (3).setValueNotifyingHost (1.0f);
    }).join();
    EXPECT_TRUE (d.visible ("sliderDelayMs"));
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return d.visible ("sliderSyncValue"); }));
    EXPECT_FALSE (d.visible ("sliderDelayMs"));
    EXPECT_TRUE (d.editor.getSyncButton (3)->getToggleState());
}

// The dual delay has no division buttons; sync swaps both time knobs, whose
// division forms stop at the eight divisions.
TEST (Pyxv2delayAudioProcessorEditor, TheDualDelaySwapsBothTimeKnobs)
{
    DelayRig<DelayProcessorType::dualDelay> d;
    EXPECT_EQ (pyx::test::findNamed (d.editor, "syncButton1"), nullptr);
    EXPECT_EQ (pyx::test::findNamed (d.editor, "sliderDelayMs"), nullptr);

    for (auto [sync, expected] : { std::pair { 0.0f, "ms" }, std::pair { 1.0f, "division" } })
    {
        d.rig.control (3).setValueNotifyingHost (sync);
        // An exact match proves that one form is visible; with both shown the text would be
        // "ms,division" or the reverse.
        EXPECT_EQ (d.shown ("sliderDelayL").joinIntoString (","), expected);
        EXPECT_EQ (d.shown ("sliderDelayR").joinIntoString (","), expected);
    }

    // The loop above ended with sync on, so the visible knobs are the division forms. Steps of 1 /
    // 7 from 0 to 1 give eight positions.
    for (auto* child : d.editor.getChildren())
        if (auto* knob = dynamic_cast<FxSlider*> (child); knob != nullptr && knob->isVisible()
                                                          && knob->getName().startsWith ("sliderDelay"))
            EXPECT_DOUBLE_EQ (knob->getInterval(), 1.0 / 7.0);
}
