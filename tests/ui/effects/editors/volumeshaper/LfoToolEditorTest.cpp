/*
 * Checks the volume shaper's editor against the slot controls behind it, in both directions. A
 * control change must light the nearest choice button, at once from the test's thread and after
 * the message loop has run from another one. A click must write the control and reach the host,
 * which Heard counts on two separate listener lists. The sync length knob is checked for its stops
 * and their texts.
 */
#include "effects/rack/EffectTypes.h"
#include "support/HostedEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/effects/editors/volumeshaper/LfoToolEditor.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Counts what a parameter tells its own listeners and what it tells the host.
struct Heard : PluginParameter::Listener, juce::AudioProcessorParameter::Listener
{
    explicit Heard (PluginParameter& p) : parameter (p)
    {
        // The cast and the qualified name below pick one listener list each. The destructor has to
        // leave both, because the parameter outlives this object.
        parameter.addListener (static_cast<PluginParameter::Listener*> (this));
        parameter.juce::AudioProcessorParameter::addListener (this);
    }

    ~Heard() override
    {
        parameter.removeListener (static_cast<PluginParameter::Listener*> (this));
        parameter.juce::AudioProcessorParameter::removeListener (this);
    }

    void parameterChanged (PluginParameter*, double, double) override { ++changes; }
    void parameterValueChanged (int, float) override { ++hostMessages; }
    // Pure virtual in JUCE's listener, so it has to exist although gestures are not counted here.
    void parameterGestureChanged (int, bool) override {}

    PluginParameter& parameter;
    int changes = 0, hostMessages = 0;
};

struct ShaperRig
{
    ShaperRig() { editor = rig.editor<LfoToolEditor>(); }

    PluginParameter& ctrl (int index) { return *rig.slot.getParameters().ctrl[(size_t) index]; }
    // The cast is dereferenced unchecked, so the slot must hold an LfoToolProcessor when this is
    // called.
    LfoToolProcessor& module() { return *dynamic_cast<LfoToolProcessor*> (rig.slot.getModule()); }

    pyx::test::HostedEditorRig rig { pyx::effects::volumeShaper };
    LfoToolEditor* editor = nullptr;
};
} // namespace

TEST (LfoToolEditor, TheButtonsFollowTheControlsToTheNearestChoiceFromAnyThread)
{
    ShaperRig s;
    ASSERT_NE (s.editor, nullptr);
    EXPECT_TRUE (s.editor->getSyncTypeButton (0).getToggleState()) << "Host Sync by default";
    EXPECT_TRUE (s.editor->getCurveButton (0).getToggleState());

    // 0.8 is 0.3 away from 0.5 and 0.2 away from 1, so button 2 is the nearest; rounding down
    // would light button 1.
    s.ctrl (2).setValueNotifyingHost (0.8f); // between "Half" (0.5) and "Half Sharp" (1)
    EXPECT_TRUE (s.editor->getCurveButton (2).getToggleState());
    EXPECT_FALSE (s.editor->getCurveButton (0).getToggleState()) << "one radio group";

    std::thread automation ([&] { s.ctrl (0).setValueNotifyingHost (0.5f); });
    automation.join();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return s.editor->getSyncTypeButton (1).getToggleState(); }));
    EXPECT_FALSE (s.editor->getSyncTypeButton (0).getToggleState());
}

TEST (LfoToolEditor, AClickWritesItsChoiceAndTellsTheHostEvenWhenChosenAgain)
{
    ShaperRig s;
    ASSERT_NE (s.editor, nullptr);
    Heard curve (s.ctrl (2));

    s.editor->getCurveButton (1).triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return curve.hostMessages > 0; }));
    EXPECT_FLOAT_EQ (s.ctrl (2).getValue(), s.module().envelopeShape->realToNormalised (1.0f));
    EXPECT_EQ (curve.changes, 1);

    // The number of host messages per click is left open, so the second click is recognised by the
    // count rising above this one.
    const auto toldHost = curve.hostMessages;
    s.editor->getCurveButton (1).triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return curve.hostMessages > toldHost; }));
    EXPECT_EQ (curve.changes, 1) << "the same value tells no listener";
    EXPECT_TRUE (s.editor->getCurveButton (1).getToggleState());
}

TEST (LfoToolEditor, TheSyncLengthKnobStopsAtItsFourLengths)
{
    ShaperRig s;
    ASSERT_NE (s.editor, nullptr);
    auto& knob = s.editor->getSyncValueSlider();
    // Four stops have three gaps between them, hence an interval of a third.
    EXPECT_DOUBLE_EQ (knob.getInterval(), 1.0 / 3.0);

    juce::StringArray texts;
    for (int stop = 0; stop <= 3; ++stop)
        texts.add (knob.getTextFromValue (stop / 3.0));

    EXPECT_EQ (texts.joinIntoString (","), "1/8,1/4,1/2,1/1");
    // 0.4 is about 0.07 above the stop at 1/3 and about 0.27 below the one at 2/3, so it snaps
    // down.
    knob.setValue (0.4);
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0 / 3.0) << "a turn lands on a stop";
}
