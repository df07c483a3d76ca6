#include "ui/editor/WindowPlacement.h"

#include "support/DesktopWindow.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/ComponentSearch.h"
#include "ui/editor/PyxEditor.h"
#include "ui/editor/settings/PyxSettingsComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Box = juce::Rectangle<int>;

TEST (WindowPlacementTest, AWindowIsMovedInsideTheUserAreaAsLittleAsItTakes)
{
    const Box area { 0, 30, 1920, 1050 };
    const struct
    {
        const char* what;
        Box window, expected;
    } cases[] = {
        { "inside stays", { 100, 100, 800, 600 }, { 100, 100, 800, 600 } },
        { "past the bottom right", { 1500, 900, 800, 600 }, { 1120, 480, 800, 600 } },
        { "above and left of the area", { -50, 0, 800, 600 }, { 0, 30, 800, 600 } },
        { "taller than the area", { 300, 200, 800, 1200 }, { 300, 30, 800, 1200 } },
        { "larger both ways", { 900, 500, 2000, 1200 }, { 0, 30, 2000, 1200 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pyx::window::keptInside (c.window, area), c.expected) << c.what;
}

TEST (WindowPlacementTest, TheLargestFittingScaleLeavesRoomForTheFrame)
{
    const juce::BorderSize<int> titleBar { 26, 0, 0, 0 };
    const struct
    {
        Box area;
        juce::BorderSize<int> frame;
        int expected;
    } cases[] = {
        { { 0, 0, 1920, 1200 }, {}, 152 },       // 1200 / 785
        { { 0, 0, 1920, 1200 }, titleBar, 149 }, // the title bar costs the 150 %
        { { 0, 0, 2560, 1440 }, titleBar, 180 },
        { { 0, 0, 1366, 768 }, titleBar, 94 },
        { { 0, 0, 1000, 2000 }, {}, 94 },        // the width decides
        { { 0, 0, 20, 20 }, titleBar, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (pyx::window::largestFittingPercent (c.area, c.frame, PyxEditor::designWidth, PyxEditor::designHeight),
                   c.expected)
            << c.area.toString();
}

TEST (WindowPlacementTest, TheFrameIsWhatTheTopLevelWindowAddsRoundTheComponent)
{
    juce::Component window, content;
    window.setSize (500, 400);
    window.addAndMakeVisible (content);
    content.setBounds (4, 30, 490, 360);

    const auto frame = pyx::window::frameAround (content);
    EXPECT_EQ (frame, (juce::BorderSize<int> { 30, 4, 10, 6 }));
    EXPECT_EQ (pyx::window::frameAround (window), juce::BorderSize<int>());
}

// A processor as the Standalone makes it.
std::unique_ptr<PyxAudioProcessor> makeStandaloneProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = pyx::test::makeProcessor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

// A stand-in for the Standalone's window: a title bar over the editor, the
// window growing with it.
class StandaloneWindow : public juce::Component
{
public:
    static constexpr int titleBarHeight = 24;

    explicit StandaloneWindow (juce::Component& editorToHold) : editor (editorToHold)
    {
        addAndMakeVisible (editor);
        editor.setTopLeftPosition (0, titleBarHeight);
        childBoundsChanged (&editor);
    }

    void childBoundsChanged (juce::Component*) override
    {
        setSize (editor.getWidth(), editor.getHeight() + titleBarHeight);
    }

private:
    juce::Component& editor;
};

// The settings may ask the Standalone for any scale: it takes the largest
// whose window fits the display, and a window that grew past the screen's
// edge comes back onto it.
TEST (WindowPlacementTest, TheStandalonesWindowStaysOnItsDisplayWhenTheScaleGrows)
{
    auto processor = makeStandaloneProcessor();
    ASSERT_EQ (processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    processor->settings.setValue ("defaultUIscaleOption", 51);
    PyxEditor editor (*processor);
    StandaloneWindow window (editor);
    const pyx::test::DesktopWindow shown (window);

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;
    window.setTopLeftPosition (area.getRight() - window.getWidth(), area.getBottom() - window.getHeight());

    const auto fitting = pyx::window::largestFittingPercent (area, pyx::window::frameAround (editor),
                                                              PyxEditor::designWidth, PyxEditor::designHeight);
    ASSERT_GT (fitting, 51) << "the test display is too small";

    // The largest fitting scale is taken, and the window moves back inside.
    processor->settings.setValue ("defaultUIscaleOption", fitting);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor.getUiScale() == (float) fitting * 0.01f; }));
    EXPECT_TRUE (area.contains (window.getScreenBounds())) << window.getScreenBounds().toString();

    // One percent more would not fit: the scale stays.
    processor->settings.setValue ("defaultUIscaleOption", fitting + 1);
    pyx::test::runMessageLoopFor (50);
    EXPECT_FLOAT_EQ (editor.getUiScale(), (float) fitting * 0.01f);

    // Hosts learn that the size is the skin's: the editor takes no other.
    auto* limits = editor.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), editor.getWidth());
    EXPECT_EQ (limits->getMaximumWidth(), editor.getWidth());
    EXPECT_EQ (limits->getMinimumHeight(), editor.getHeight());
    EXPECT_EQ (limits->getMaximumHeight(), editor.getHeight());
    EXPECT_FALSE (editor.isResizable());
}

// The Standalone opens at the saved scale when its window fits the display,
// else at the largest that fits, the window's frame counted; what was saved
// stays as it was.
TEST (WindowPlacementTest, TheStandaloneOpensAtTheSavedScaleOnlyWhenItFits)
{
    auto processor = makeStandaloneProcessor();

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    const auto area = display->userArea;

    for (const int saved : { 51, 400 })
    {
        processor->settings.setValue ("defaultUIscaleOption", saved);
        PyxEditor editor (*processor);
        StandaloneWindow window (editor);
        const pyx::test::DesktopWindow shown (window);

        const auto fitting = pyx::window::largestFittingPercent (area, pyx::window::frameAround (editor),
                                                                  PyxEditor::designWidth, PyxEditor::designHeight);
        ASSERT_GT (fitting, 51) << "the test display is too small";
        ASSERT_LT (fitting, 400) << "the test display is too large";

        EXPECT_FLOAT_EQ (editor.getUiScale(), (float) juce::jmin (saved, fitting) * 0.01f) << saved;
        EXPECT_LE (window.getWidth(), area.getWidth()) << saved;
        EXPECT_LE (window.getHeight(), area.getHeight()) << saved;
        EXPECT_EQ (processor->settings.getIntValue ("defaultUIscaleOption"), saved);
    }

    processor->settings.removeValue ("defaultUIscaleOption");
}

// A size too large for the Standalone's display, chosen on the settings page
// or in the editor's size menu, is refused and not stored, so that no later
// start opens with it; the page shows the scale in force and says why.
TEST (WindowPlacementTest, ASizeThatDoesNotFitTheStandalonesDisplayIsNotStored)
{
    auto processor = makeStandaloneProcessor();

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    ASSERT_LT (pyx::window::largestFittingPercent (display->userArea, {}, PyxEditor::designWidth, PyxEditor::designHeight),
               150)
        << "the test display is too large";

    processor->settings.setValue ("defaultUIscaleOption", 100);
    PyxEditor editor (*processor);
    auto& page = *pyx::test::findNamed<PyxSettingsComponent> (editor, "settingsComponent");
    pyx::test::runMessageLoopFor (50); // the page's first settings write, whose change clears a notice

    const struct
    {
        const char* how;
        std::function<void()> choose;
        const char* notice;
    } choices[] = {
        { "on the settings page", [&] { page.sizeOptionComboBox.setText ("400%", juce::sendNotificationSync); },
          "400% does not fit this display" },
        { "in the size menu", [&] { editor.uiScaleMenuResult (1); }, "150% does not fit this display" },
    };

    for (const auto& choice : choices)
    {
        choice.choose();
        pyx::test::runMessageLoopFor (50);
        EXPECT_EQ (processor->settings.getIntValue ("defaultUIscaleOption"), 100) << choice.how;
        EXPECT_FLOAT_EQ (editor.getUiScale(), 1.0f) << choice.how;
        EXPECT_EQ (page.sizeOptionComboBox.getText(), "100%") << choice.how;
        EXPECT_TRUE (page.sizeNoticeLabel.isVisible()) << choice.how;
        EXPECT_EQ (page.sizeNoticeLabel.getText(), choice.notice) << choice.how;
    }

    processor->settings.removeValue ("defaultUIscaleOption");
}

// A scale too large for the Standalone's display leaves the window as it was:
// the settings page shows the scale in force and says why, also when the same
// size is chosen again; a size that fits is taken and the notice goes.
TEST (WindowPlacementTest, TheSettingsPageShowsTheScaleInForceWhenTheChosenOneDoesNotFit)
{
    auto processor = makeStandaloneProcessor();

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    ASSERT_LT (pyx::window::largestFittingPercent (display->userArea, {}, PyxEditor::designWidth, PyxEditor::designHeight),
               400)
        << "the test display is too large";

    processor->settings.setValue ("defaultUIscaleOption", 100);
    PyxEditor editor (*processor);
    auto& page = *pyx::test::findNamed<PyxSettingsComponent> (editor, "settingsComponent");
    EXPECT_FALSE (page.sizeNoticeLabel.isVisible());

    processor->settings.setValue ("defaultUIscaleOption", 400);
    pyx::test::runMessageLoopFor (50);
    EXPECT_FLOAT_EQ (editor.getUiScale(), 1.0f);

    for (const auto* when : { "chosen in the settings", "chosen again on the page" })
    {
        EXPECT_EQ (page.sizeOptionComboBox.getText(), "100%") << when;
        EXPECT_TRUE (page.sizeNoticeLabel.isVisible()) << when;
        EXPECT_EQ (page.sizeNoticeLabel.getText(), "400% does not fit this display") << when;
        page.sizeOptionComboBox.setText ("400%", juce::sendNotificationSync);
        pyx::test::runMessageLoopFor (20);
    }

    page.sizeOptionComboBox.setText ("75%", juce::sendNotificationSync);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor.getUiScale() == 0.75f; }));
    EXPECT_EQ (page.sizeOptionComboBox.getText(), "75%");
    EXPECT_FALSE (page.sizeNoticeLabel.isVisible());
    processor->settings.removeValue ("defaultUIscaleOption");
}
} // namespace
