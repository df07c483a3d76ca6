#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/parameters/ParamTab.h"
#include "ui/controls/parameters/PyxMidiParameterAttachment.h"
#include "ui/controls/strips/StripImageToggle.h"

#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"

#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace
{
// One control of each kind on the same parameter, made and destroyed on the
// message thread.
struct ControlOnParameter
{
    const char* name;
    std::function<std::shared_ptr<void> (PluginParameter&)> make;
};

const ControlOnParameter controls[] = {
    { "slider", [] (PluginParameter& p) {
          return std::make_shared<ParamSlider> (&p, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr); } },
    { "button", [] (PluginParameter& p) {
          return std::make_shared<ParamButton> ("b", new StripImageToggle ("t"), &p, nullptr); } },
    { "combo box", [] (PluginParameter& p) {
          auto* combo = new juce::ComboBox();
          for (int i = 0; i < 8; ++i)
              combo->addItem (juce::String (i), i + 1);
          return std::make_shared<ParamComboBox> ("c", combo, &p, nullptr); } },
    { "tab", [] (PluginParameter& p) {
          struct Tabs
          {
              juce::OwnedArray<juce::Button> owned;
              std::unique_ptr<ParamTab> tab;
          };
          auto tabs = std::make_shared<Tabs>();
          juce::Array<juce::Button*> buttons;
          for (int i = 0; i < 8; ++i)
              buttons.add (tabs->owned.add (new juce::TextButton()));
          tabs->tab = std::make_unique<ParamTab> (buttons, &p, 1, nullptr);
          return tabs; } },
    { "attachment", [] (PluginParameter& p) {
          struct Wheel
          {
              juce::Slider slider;
              juce::Value value { juce::var (0.5) };
              std::unique_ptr<PyxMidiParameterAttachment> attachment;
          };
          auto wheel = std::make_shared<Wheel>();
          wheel->attachment = std::make_unique<PyxMidiParameterAttachment> (wheel->slider, p, wheel->value, nullptr);
          return wheel; } },
};

TEST (ControlThreadingTest, ChangesFromAnotherThreadNeverTouchADestroyedControl)
{
    for (const auto& control : controls)
    {
        IntParameter steps ("s", "Steps", 0, 7, 0, 1, {});
        auto made = control.make (steps);
        std::atomic<int> changes { 0 };

        std::thread writer ([&steps, &changes]
        {
            for (int i = 0; i < 1000; ++i)
            {
                steps.setValue ((float) (i % 8) / 7.0f);
                changes.fetch_add (1);
            }
        });

        while (changes.load() < 300)
            std::this_thread::yield();

        made.reset();   // destroyed while the writer is still changing the value
        writer.join();

        // The posted updates of the destroyed control run and do nothing.
        pyx::test::runMessageLoopFor (30);
        SUCCEED() << control.name;
    }
}

TEST (ControlThreadingTest, ChangesFromAnotherThreadReachTheControlOnTheMessageThread)
{
    IntParameter steps ("s", "Steps", 0, 7, 0, 1, {});
    ParamSlider slider (&steps, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    ParamButton button ("b", new StripImageToggle ("t"), &steps, nullptr);

    std::thread ([&steps] { steps.setValue (1.0f); }).join();
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.0);

    pyx::test::runMessageLoopFor (30);
    EXPECT_DOUBLE_EQ (slider.getValue(), 7.0);
    EXPECT_TRUE (button.getButton().getToggleState());
}

// A slider that counts the moves of its shown value.
class CountingSlider : public juce::Slider
{
public:
    juce::String getTextFromValue (double v) override { ++texts; return juce::Slider::getTextFromValue (v); }
    int texts = 0;
};

TEST (PyxMidiParameterAttachmentTest, ManyChangesFromAnotherThreadAreOneUpdate)
{
    FloatParameter wheel ("w", "Wheel", {}, -1.0f, 1.0f, 0.0f);
    CountingSlider slider;
    juce::Value value { juce::var (0.5) };
    PyxMidiParameterAttachment attachment (slider, wheel, value, nullptr);
    pyx::test::runMessageLoopFor (20);

    std::thread ([&wheel]
    {
        for (int i = 1; i <= 1000; ++i)
            wheel.setValue ((float) i / 1000.0f);
    }).join();

    slider.texts = 0;
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (slider.texts, 1);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
}

TEST (PyxMidiParameterAttachmentTest, AMessageThreadChangeCancelsAnOlderPendingUpdate)
{
    FloatParameter wheel ("w", "Wheel", {}, 0.0f, 1.0f, 0.0f);
    juce::Slider slider;
    juce::Value value { juce::var (0.0) };
    PyxMidiParameterAttachment attachment (slider, wheel, value, nullptr);

    std::thread ([&wheel] { wheel.setValue (0.2f); }).join();
    wheel.setValue (0.7f);
    pyx::test::runMessageLoopFor (30);
    EXPECT_NEAR (slider.getValue(), 0.7, 1.0e-6);
}

TEST (PyxMidiParameterAttachmentTest, TheValueMovesTheSliderAndReleaseReturnsToIt)
{
    FloatParameter wheel ("w", "Wheel", {}, -1.0f, 1.0f, 0.0f);
    juce::UndoManager undo;
    juce::Slider slider (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider.setBounds (0, 0, 20, 100);
    juce::Value value { juce::var (0.5) };
    PyxMidiParameterAttachment attachment (slider, wheel, value, &undo);
    attachment.returnOnRelease = true;
    pyx::test::runMessageLoopFor (20);

    value = 1.0;
    pyx::test::runMessageLoopFor (20);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
    EXPECT_FLOAT_EQ (wheel.getValue(), 0.5f);
    value = 0.5;
    pyx::test::runMessageLoopFor (20);

    pyx::test::dragThrough (slider, { 10.0f, 50.0f }, { juce::Point<float> (10.0f, 30.0f), juce::Point<float> (10.0f, 10.0f) });
    EXPECT_FLOAT_EQ (wheel.getValue(), 0.5f);
    EXPECT_NEAR (slider.getValue(), 0.0, 1.0e-6);
    int steps = 0;
    while (undo.undo())
        ++steps;
    EXPECT_EQ (steps, 2);   // one per move; the return joins the last
}
} // namespace
