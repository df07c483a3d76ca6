/*
 * Checks how macro names are stored and shown. The processor's macro manager holds a name as
 * typed, while the panels bound to that processor show a form of it broken over two lines.
 */
#include "ui/controls/macros/PyxMacrosComponent.h"

#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
struct PyxMacrosComponentTest : public ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
};

TEST_F (PyxMacrosComponentTest, MacroLabelsShowTheDisplayRule)
{
    // Index 2 without a name shows the one-based "Macro 3". Only the first pair of spaces becomes
    // a line break: a third space stays, and so does a later pair.
    const std::pair<juce::String, juce::String> cases[] = {
        { "", "Macro 3" }, { "Filter  Sweep", "Filter\nSweep" }, { "Big   Room", "Big\n Room" },
        { "A  B  C", "A\nB  C" }, { "Plain", "Plain" },
    };

    for (const auto& [name, shown] : cases)
        EXPECT_EQ (PyxMacrosComponent::getDisplayName (2, name), shown) << name;
}

TEST_F (PyxMacrosComponentTest, ARenameReachesEveryMacroPanelAndKeepsTheTypedSpaces)
{
    PyxMacrosComponent editorPanel (*processor), browserPanel (*processor);
    EXPECT_EQ (editorPanel.getNameLabel (1).getText(), "Macro 2");
    EXPECT_EQ (editorPanel.getKnob (3).getName(), "macroKnob4");

    editorPanel.getNameLabel (1).setText ("Wide  Pad", juce::sendNotificationSync);
    EXPECT_EQ (processor->macroManager.getCustomMacroName (1), "Wide  Pad");
    EXPECT_EQ (browserPanel.getNameLabel (1).getText(), "Wide\nPad");

    // Clearing the text brings back the numbered name.
    browserPanel.getNameLabel (1).setText ("", juce::sendNotificationSync);
    EXPECT_EQ (editorPanel.getNameLabel (1).getText(), "Macro 2");
}
} // namespace
