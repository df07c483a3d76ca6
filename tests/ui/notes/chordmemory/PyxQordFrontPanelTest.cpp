/*
 * Tests the chord memory's front panel against a real processor. Clicks and combo choices go from
 * the panel to the chord memory; changes made there come back through a poll for the learn state,
 * a parameter binding for the switches and a flag for presets loaded on another thread. These ways
 * back need the message loop, so the tests run it between a change and its check, and the hidden
 * or off-thread cases also check what must not have changed yet.
 */
#include "ui/notes/chordmemory/PyxQordFrontPanel.h"

#include "core/PyxAudioProcessor.h"

#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct PyxQordFrontPanelTest : public ::testing::Test
{
    // The body runs before the members are destroyed, so the folder is already emptied and gone
    // when tempFolder cleans up its path.
    ~PyxQordFrontPanelTest() override { root.deleteRecursively (false); }

    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    QORDProcessor& qord = *processor->qord;
    juce::TemporaryFile tempFolder;
    juce::File root = tempFolder.getFile();
    // Runs makePresets during construction, which uses qord and root, so both have to be declared
    // above it. The panel below refers to presets, editorMessages and pageOpen and has to stay
    // after them.
    PresetFileMenu presets = makePresets();
    juce::ChangeBroadcaster editorMessages;
    bool pageOpen = false;

    // Two presets, "A" and "B", written by the chord memory itself.
    PresetFileMenu makePresets()
    {
        root.createDirectory();
        for (auto name : { "A.xml", "B.xml" })
            EXPECT_TRUE (qord.savePresetFile (root.getChildFile (name)).wasOk());

        PresetFileMenu menu;
        menu.scan (root);
        return menu;
    }
    PyxQordFrontPanel panel { *processor, presets, editorMessages, [this] { return pageOpen; } };
};

TEST_F (PyxQordFrontPanelTest, LearnFollowsTheEngineWithin40msWhileShown)
{
    // The panel is in no window, so the test makes the visibility call itself.
    panel.componentShowingChanged (panel, true);

    qord.setLearning (true);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return panel.learnButton.getToggleState(); },
                                                 PyxQordFrontPanel::learnPollMs + 30));

    panel.componentShowingChanged (panel, false);
    qord.setLearning (false);
    // While hidden the panel does not poll: three periods pass and the button keeps its old state.
    // Showing it again reads the engine at once, with no message loop in between.
    pyx::test::runMessageLoopFor (3 * PyxQordFrontPanel::learnPollMs);
    EXPECT_TRUE (panel.learnButton.getToggleState());

    panel.componentShowingChanged (panel, true);
    EXPECT_FALSE (panel.learnButton.getToggleState());

    panel.learnButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    EXPECT_TRUE (qord.isLearning());
}

TEST_F (PyxQordFrontPanelTest, TheComboShowsTheLoadedPresetAndNothingForAnUnknownPath)
{
    const auto b = root.getChildFile ("B.xml");
    ASSERT_TRUE (qord.loadPresetFile (b).wasOk());
    // A load on the message thread reaches the combo at once, without a loop run. Ids start at 1,
    // so B is 2, and 0 stands for no selection.
    EXPECT_EQ (panel.presetChooser.combo.getSelectedId(), 2);

    // A state names a preset that is not in the list.
    qord.setCurrentPresetFile (root.getChildFile ("Elsewhere.xml").getFullPathName());
    std::thread loader ([this] { panel.presetChooser.presetLoaded ({}); });
    loader.join();
    EXPECT_EQ (panel.presetChooser.combo.getSelectedId(), 2); // follows on the message thread only
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return panel.presetChooser.combo.getSelectedId() == 0; }, 500));
}

TEST_F (PyxQordFrontPanelTest, ALoadOnAnotherThreadOnlyRaisesAFlag)
{
    // Starting at 1 makes the checks fail if the thread never stores its counts.
    std::size_t calls = 1, locks = 1;
    std::thread loader ([this, &calls, &locks] {
        // Made before the counter, so that only the callback is counted.
        const juce::String path;
        pyx::test::ScopedMallocCounter counter;
        panel.presetChooser.presetLoaded (path);
        calls = counter.getCalls();
        locks = counter.getLocks();
    });
    loader.join();
    EXPECT_EQ (calls, 0u);
    EXPECT_EQ (locks, 0u);
}

TEST_F (PyxQordFrontPanelTest, ChoosingAPresetLoadsItOnce)
{
    int loads = 0;
    struct Counter : QORDProcessor::Listener
    {
        int& loads;
        explicit Counter (int& l) : loads (l) {}
        void presetLoaded (const juce::String&) override { ++loads; }
    } counter (loads);
    qord.addListener (&counter);

    panel.presetChooser.combo.setSelectedId (1, juce::sendNotificationSync);
    // The choice itself is handled synchronously; the loop run is there to let a second load, set
    // off by the combo following the first, show up in the count.
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (qord.getCurrentPresetFile(), root.getChildFile ("A.xml").getFullPathName());
    EXPECT_EQ (loads, 1);
    EXPECT_EQ (panel.presetChooser.combo.getSelectedId(), 1);
    qord.removeListener (&counter);
}

TEST_F (PyxQordFrontPanelTest, ResetEmptiesTheChordAndEditFollowsThePage)
{
    qord.setChord (juce::Array<int> { 60, 64, 67 });
    panel.resetButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    EXPECT_EQ (qord.getSingleChord().size(), 0);

    int editClicks = 0;
    struct Listener : juce::ChangeListener
    {
        int& clicks;
        explicit Listener (int& c) : clicks (c) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++clicks; }
    } listener (editClicks);
    panel.addChangeListener (&listener);
    panel.editButton.triggerClick();
    // A click and a change message are both delivered by the message loop, hence the wait. The
    // synchronous messages further down need none.
    pyx::test::runMessageLoopFor (30);
    EXPECT_EQ (editClicks, 1);

    pageOpen = true;
    editorMessages.sendSynchronousChangeMessage();
    EXPECT_TRUE (panel.editButton.getToggleState());
    pageOpen = false;
    editorMessages.sendSynchronousChangeMessage();
    EXPECT_FALSE (panel.editButton.getToggleState());
    // Following the page sets the toggle without counting as a click, which would otherwise be
    // reported back to the page.
    EXPECT_EQ (editClicks, 1);
    panel.removeChangeListener (&listener);
}

TEST_F (PyxQordFrontPanelTest, TheSwitchesAreBoundToTheirParameters)
{
    EXPECT_EQ (panel.getName(), "PyxQordFrontPanelComponent");
    EXPECT_EQ (panel.activeButton->getParameter(), processor->QordActive);
    EXPECT_EQ (panel.multiModeButton->getParameter(), qord.multimodeOn);

    processor->QordActive->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return panel.activeButton->getButton().getToggleState(); }, 500));
}
} // namespace
