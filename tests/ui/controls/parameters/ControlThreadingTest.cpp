/*
 * Changes parameters from a second thread while controls are attached, and checks that the
 * controls catch up on the message thread. The controls are made, read and destroyed on the test's
 * own thread, which also runs the message loop; updates are therefore seen only after a call that
 * runs it. The tests also check that writing takes no lock, that audio processing allocates
 * nothing, and that many changes collapse into one update. The last tests cover how the wheel
 * attachment treats undo, the host and its return value.
 */
#include "ui/controls/parameters/FxSlider.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/parameters/ParamTab.h"
#include "ui/controls/parameters/PyxMidiParameterAttachment.h"
#include "ui/controls/strips/StripImageToggle.h"

#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"

#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
// A control of one kind bound to a parameter of eight steps (0..7), made and
// destroyed on the message thread.
struct AttachedControl
{
    // Controls are deleted through a pointer to this base.
    virtual ~AttachedControl() = default;
    // Whether the control shows the step (a button: on above the middle).
    virtual bool shows (int step) = 0;
};

struct SliderControl : AttachedControl
{
    explicit SliderControl (PluginParameter& p) : slider (&p, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr) {}
    bool shows (int step) override { return juce::roundToInt (slider.getValue()) == step; }
    ParamSlider slider;
};

struct ButtonControl : AttachedControl
{
    explicit ButtonControl (PluginParameter& p) : button ("b", new StripImageToggle ("t"), &p, nullptr) {}
    // Steps 0 to 3 are at most 3/7, below the middle, and 4/7 is the first above it.
    bool shows (int step) override { return button.getButton().getToggleState() == (step > 3); }
    ParamButton button;
};

struct ComboControl : AttachedControl
{
    explicit ComboControl (PluginParameter& p) : box ("c", makeCombo(), &p, nullptr) {}
    static juce::ComboBox* makeCombo()
    {
        auto* combo = new juce::ComboBox();
        // Item ids start at 1 because JUCE keeps 0 for "nothing selected"; the index then equals
        // the step.
        for (int i = 0; i < 8; ++i)
            combo->addItem (juce::String (i), i + 1);
        return combo;
    }
    bool shows (int step) override { return box.getComboBox().getSelectedItemIndex() == step; }
    ParamComboBox box;
};

struct TabControl : AttachedControl
{
    explicit TabControl (PluginParameter& p)
    {
        juce::Array<juce::Button*> buttons;
        for (int i = 0; i < 8; ++i)
        {
            buttons.add (owned.add (new juce::TextButton()));
            panel.addAndMakeVisible (buttons.getLast());
        }
        tab = std::make_unique<ParamTab> (buttons, &p, 1, nullptr);
    }
    bool shows (int step) override { return owned[step]->getToggleState(); }
    juce::Component panel; // a radio group is the buttons of one parent
    juce::OwnedArray<juce::Button> owned;
    // Declared last, so it is destroyed before the buttons it was given.
    std::unique_ptr<ParamTab> tab;
};

struct WheelControl : AttachedControl
{
    explicit WheelControl (PluginParameter& p) : attachment (slider, p, value, nullptr) {}
    bool shows (int step) override { return juce::roundToInt (slider.getValue()) == step; }
    juce::Slider slider;
    juce::Value value { juce::var (0.5) };
    // Must follow the slider and the value: it is built from both and has to be destroyed before
    // them.
    PyxMidiParameterAttachment attachment;
};

struct ControlKind
{
    const char* name;
    std::function<std::unique_ptr<AttachedControl> (PluginParameter&)> make;
};

// Wraps the construction of one control type in a function, so that kinds of different types fit
// in one array and run through the same test.
template <typename Control>
ControlKind kind (const char* name)
{
    return { name, [] (PluginParameter& p) { return std::make_unique<Control> (p); } };
}

const ControlKind kinds[] = { kind<SliderControl> ("slider"), kind<ButtonControl> ("button"), kind<ComboControl> ("combo box"),
                              kind<TabControl> ("tab"), kind<WheelControl> ("wheel attachment") };

// Two controls of a kind share one parameter. One is destroyed in the middle of the writer's
// changes, the other must end on the last value.
TEST (ControlThreadingTest, ControlsFollowAnotherThreadsChangesAndOneDestroyedMeanwhileIsLeftAlone)
{
    for (const auto& control : kinds)
    {
        SCOPED_TRACE (control.name);
        IntParameter steps ("s", "Steps", 0, 7, 0, 1, {});
        auto kept = control.make (steps);
        auto doomed = control.make (steps);
        std::atomic<int> changes { 0 };
        // Starts at 1 so that the check for zero passes only if the writer has stored its own
        // count.
        std::size_t locks = 1;

        std::thread writer ([&steps, &changes, &locks]
        {
            const pyx::test::ScopedMallocCounter counter;

            for (int i = 0; i < 1000; ++i)
            {
                // Cycles through the eight steps as 0/7 to 7/7. The last round has i = 999, and
                // 999 % 8 = 7, so the parameter ends on step 7.
                steps.setValue ((float) (i % 8) / 7.0f);
                changes.fetch_add (1);
            }

            locks = counter.getLocks();
        });

        // Waits until the writer is well under way, with up to 700 changes still to come, so that
        // the destruction below can fall between them.
        while (changes.load() < 300)
            std::this_thread::yield();

        doomed.reset(); // destroyed while the writer is still changing the value
        // Only after the join may the plain variable locks be read here.
        writer.join();

        EXPECT_EQ (locks, 0u) << "the writer takes no lock";
        // The update arrives through the message loop, so the control is polled while the loop
        // runs, for at most a second.
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&kept] { return kept->shows (7); }, 1000)) << "the last value";
    }
}

// A slider that counts the updates it is given.
struct CountingParamSlider : ParamSlider
{
    explicit CountingParamSlider (PluginParameter& p) : ParamSlider (&p, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr) {}
    void updateFromParameter() override { ++updates; ParamSlider::updateFromParameter(); }
    int updates = 0;
};

TEST (ControlThreadingTest, ManyChangesFromAnotherThreadAreOneUpdate)
{
    FloatParameter level ("l", "Level", {}, 0.0f, 1.0f, 0.0f);
    CountingParamSlider slider (level);
    // From here on only updates caused by the writer are counted.
    slider.updates = 0;

    // Joined at once, so all 1000 changes are made before the message loop gets to run.
    std::thread ([&level]
    {
        for (int i = 1; i <= 1000; ++i)
            level.setValue ((float) i / 1000.0f);
    }).join();

    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&slider] { return slider.updates > 0; }, 1000));
    // Gives a second, unwanted update time to arrive; without this wait the count could be read
    // too early.
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (slider.updates, 1);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
}

// Attaches several kinds of control to four parameters, maps a controller to each, and plays
// controller changes through processBlock on a separate thread. Allocations are counted there; the
// controls are read afterwards on the message thread.
TEST (ControlThreadingTest, AParameterMidiLearnMovesWithControlsAttachedAllocatesNothingOnTheAudioThread)
{
    const auto processor = pyx::test::makeProcessor();
    constexpr int blockSize = 256;
    processor->prepareToPlay (48000.0, blockSize);

    ParamSlider gain (processor->outGain, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    FxSlider fx (processor->outGain, processor->outGain, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr);
    ParamButton mono ("m", new StripImageToggle ("t"), processor->mono, nullptr);
    auto* bendItems = new juce::ComboBox();
    for (int i = 1; i <= 24; ++i)
        bendItems->addItem (juce::String (i), i);
    ParamComboBox bendBox ("b", bendItems, processor->bendRange, nullptr);
    juce::OwnedArray<juce::Button> owned;
    juce::Component panel;
    juce::Array<juce::Button*> buttons;
    for (int i = 0; i < 2; ++i)
    {
        buttons.add (owned.add (new juce::TextButton()));
        panel.addAndMakeVisible (buttons.getLast());
    }
    ParamTab monoTabs (buttons, processor->mono, 2, nullptr);
    juce::Slider wheelSlider;
    PyxMidiParameterAttachment wheel (wheelSlider, *processor->modWheel, juce::Value (juce::var (0.0)), nullptr);
    // Lets updates left over from attaching the controls run before anything is measured.
    pyx::test::runMessageLoopFor (20);

    auto& learn = *processor->midiLearn;
    const std::pair<PluginParameter*, int> learned[] = {
        { processor->outGain, 20 }, { processor->mono, 21 }, { processor->bendRange, 22 }, { processor->modWheel, 23 } };
    for (const auto& [parameter, controller] : learned)
        learn.learnControllerForArmedParameter (parameter->getParameterID(), controller);

    juce::AudioBuffer<float> buffer (2, blockSize);
    std::size_t calls = 0;
    std::thread audio ([&]
    {
        for (int block = 0; block < 8; ++block)
        {
            // The events are built before the counter starts, so that only processBlock is
            // measured and not the test's own buffer.
            juce::MidiBuffer midi;
            midi.ensureSize (2048);
            // Blocks 0 to 6 send 0, 16 and so on up to 96, and the last sends 127, so that the
            // parameters move in between and finish at the controller's top value.
            for (const auto& [parameter, controller] : learned)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, block == 7 ? 127 : 16 * block), 0);

            pyx::test::ScopedMallocCounter counter;
            processor->processBlock (buffer, midi);
            calls += counter.getCalls();
        }
    });
    audio.join();

    EXPECT_EQ (calls, 0u);
    // Runs the loop until the wheel has arrived. The other controls are then read without a wait
    // of their own.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return wheelSlider.getValue() == 127.0; }, 1000));
    // The sliders work in real units, and outGain stands at 0 there when the controller is at its
    // top.
    EXPECT_NEAR (fx.getValue(), 0.0, 1.0e-6);
    EXPECT_NEAR (gain.getValue(), 0.0, 1.0e-6);
    EXPECT_TRUE (mono.getButton().getToggleState());
    // Index 23 is the last of the 24 items.
    EXPECT_EQ (bendItems->getSelectedItemIndex(), 23);
    EXPECT_TRUE (owned[1]->getToggleState());
    EXPECT_DOUBLE_EQ (wheelSlider.getValue(), 127.0);

    for (const auto& [parameter, controller] : learned)
        learn.removeParameterMapping (parameter->getParameterID());
}

// Counts what the host hears of a parameter.
struct GestureAndValueCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++values; }
    void parameterGestureChanged (int, bool) override {}
    int values = 0;
};

// A slider that counts the moves of its shown value.
class CountingSlider : public juce::Slider
{
public:
    // A slider with a text box, as this one has by default, asks for the text when it rewrites
    // that box, so the calls follow the moves of the shown value.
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

    // Cleared after the writer has finished but before the loop runs, so that texts asked for
    // while binding are left out.
    slider.texts = 0;
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (slider.texts, 1);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
}

TEST (PyxMidiParameterAttachmentTest, BindingShowsTheValueWithoutEditingTheParameter)
{
    FloatParameter wheel ("w", "Wheel", {}, 0.0f, 127.0f, 0.0f);
    // Set before the listener is added, so that the host count holds only what the binding causes.
    wheel.setValue (0.5f);
    GestureAndValueCounter host;
    wheel.addListener (&host);
    juce::UndoManager undo;
    juce::Slider slider;
    juce::Value value { juce::var (0.0) };
    PyxMidiParameterAttachment attachment (slider, wheel, value, &undo);
    pyx::test::runMessageLoopFor (30);

    // Half of the range 0 to 127.
    EXPECT_DOUBLE_EQ (slider.getValue(), 63.5);
    EXPECT_FALSE (undo.canUndo()) << "opening the editor is no edit";
    EXPECT_EQ (host.values, 0) << "and tells the host nothing";
    // The listener is destroyed before the parameter, so it must be taken off first.
    wheel.removeListener (&host);
}

TEST (PyxMidiParameterAttachmentTest, AMessageThreadChangeCancelsAnOlderPendingUpdate)
{
    FloatParameter wheel ("w", "Wheel", {}, 0.0f, 1.0f, 0.0f);
    juce::Slider slider;
    juce::Value value { juce::var (0.0) };
    PyxMidiParameterAttachment attachment (slider, wheel, value, nullptr);

    // This change comes from another thread, so its update waits for the message loop. The next
    // line changes the value on the message thread, and the older update must not bring 0.2 back
    // when the loop runs.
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

    // The value is normalised: 1.0 is the top of the range -1 to 1. It moves only the slider; the
    // parameter stays at 0.5, its centre.
    value = 1.0;
    // JUCE tells the listeners of a Value asynchronously, so the loop has to run before the slider
    // is read.
    pyx::test::runMessageLoopFor (20);
    EXPECT_DOUBLE_EQ (slider.getValue(), 1.0);
    EXPECT_FLOAT_EQ (wheel.getValue(), 0.5f);
    value = 0.5;
    pyx::test::runMessageLoopFor (20);

    // Two moves upward, then the release, which brings parameter and slider back to the value's
    // 0.5, shown as 0.0.
    pyx::test::dragThrough (slider, { 10.0f, 50.0f }, { juce::Point<float> (10.0f, 30.0f), juce::Point<float> (10.0f, 10.0f) });
    EXPECT_FLOAT_EQ (wheel.getValue(), 0.5f);
    EXPECT_NEAR (slider.getValue(), 0.0, 1.0e-6);
    int steps = 0;
    while (undo.undo())
        ++steps;
    EXPECT_EQ (steps, 2);   // one per move; the return joins the last
}
} // namespace
