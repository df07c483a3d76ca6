/*
 * Exercises the settings panel against a real processor, in both directions: a control changes the
 * setting, the mapping or the macro name, and a change made elsewhere shows up in the control.
 * Synchronous notifications write through at once, while clicks and refreshes of the panel are
 * checked after flush has run the message loop. One test opens a second processor and panel to see
 * that settings are shared between instances.
 */
#include "ui/editor/settings/PyxSettingsComponent.h"

#include "core/plugin/Folders.h"

#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

namespace
{
struct PyxSettingsComponentTest : public ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    float uiScale = 1.0f;
    // Built from the two members above, so it has to stay declared after them.
    PyxSettingsComponent panel { *processor, uiScale };

    void flush() { pyx::test::runMessageLoopFor (30); }
};

TEST_F (PyxSettingsComponentTest, MacroLearnIsExclusive)
{
    auto& learn = panel.macroLearnButtons;
    learn[0]->triggerClick();
    flush();
    EXPECT_EQ (processor->midiLearn->getArmedParameterId(), "macro1");

    // Arming a second macro has to release the first button as well as move the armed parameter.
    learn[1]->triggerClick();
    flush();
    EXPECT_FALSE (learn[0]->getToggleState());
    EXPECT_EQ (processor->midiLearn->getArmedParameterId(), "macro2");

    // Pressing the armed button again disarms it, which leaves an empty parameter id.
    learn[1]->triggerClick();
    flush();
    EXPECT_EQ (processor->midiLearn->getArmedParameterId(), "");
}

TEST_F (PyxSettingsComponentTest, AControllerChosenForAMacroIsMappedAndShown)
{
    // Item ids are the controller number plus 1, because a combo box uses id 0 for no selection:
    // controller 5 is item 6.
    auto& box = *panel.macroCCComboBoxes[2];
    EXPECT_EQ (box.getItemText (box.indexOfItemId (6)), "5 - (controller)");
    EXPECT_EQ (box.getItemText (box.indexOfItemId (2)), "1 - Modulation");

    box.setSelectedId (6, juce::sendNotificationSync);
    EXPECT_EQ (processor->midiLearn->getControllerForParameter ("macro3"), 5);
    // Blanks the box without notifying anyone. It shows 6 again only if the panel reads the
    // mapping back while the loop runs.
    box.setSelectedId (0, juce::dontSendNotification);
    flush();
    EXPECT_EQ (box.getSelectedId(), 6);

    // A macro's new controller replaces the old one, so the lookup gives 8 and no longer 5.
    box.setSelectedId (9, juce::sendNotificationSync);
    EXPECT_EQ (processor->midiLearn->getControllerForParameter ("macro3"), 8);

    box.setSelectedId (PyxSettingsComponent::removeCcItemId, juce::sendNotificationSync);
    flush();
    // -1 stands for no controller.
    EXPECT_EQ (processor->midiLearn->getControllerForParameter ("macro3"), -1);
    EXPECT_EQ (box.getSelectedId(), 0);
}

TEST_F (PyxSettingsComponentTest, SkinsWithALayoutAreListedInNaturalOrder)
{
    const pyx::test::TestSkin skins[] { pyx::test::TestSkin ("Skin 10"), pyx::test::TestSkin ("Skin 9"),
                                        pyx::test::TestSkin ("alpha") };

    for (const auto& skin : skins)
        skin.writeLayout ({});

    const auto gui = getSharedDataFolder (processor->getManufacturerName(), processor->getName()).getChildFile ("GUI");
    // Two decoys that must not be listed: a folder without a layout, and a layout file lying
    // directly in the GUI folder.
    gui.getChildFile ("No Layout").createDirectory();
    gui.getChildFile ("layout.xml").replaceWithText ("<layout/>");

    const auto names = PyxSettingsComponent::findSkinNames (gui);
    // Natural order compares numbers by value, so 9 comes before 10, and ignores case, so "alpha"
    // comes before "Skin".
    EXPECT_EQ (names, juce::StringArray ({ "alpha", "Skin 9", "Skin 10" })) << names.joinIntoString (",");
}

TEST_F (PyxSettingsComponentTest, TheSkinChoiceThatDoesNotRuleIsGreyedAndTheSoundSkinClears)
{
    struct Case
    {
        bool presetsMayChoose, presetSkinActive, themeDimmed, presetDimmed;
    };

    // An active preset skin greys the theme choice, forbidding preset skins greys the preset
    // choice, and if they are allowed but none is active, neither is grey.
    for (const auto& c : { Case { true, true, true, false }, Case { false, false, false, true },
                           Case { true, false, false, false } })
    {
        // The processor's flag has the opposite sense of the argument. Both flags are set before
        // the call, which is passed only one of them.
        processor->ignorePresetSkins = ! c.presetsMayChoose;
        processor->presetSkinActive = c.presetSkinActive;
        panel.presetSkinsAllowedChanged (c.presetsMayChoose);
        EXPECT_EQ (panel.isThemeDimmed(), c.themeDimmed);
        EXPECT_EQ (panel.isPresetSkinDimmed(), c.presetDimmed);
    }

    const pyx::test::TestSkin night ("Night");
    night.writeLayout ({});
    panel.themeChanged ({});
    // setText selects the item with this text if the box has one and otherwise just shows the
    // text, so both the id and the text are checked after clearing.
    panel.presetLayoutComboBox.setText ("Night", juce::dontSendNotification);
    panel.clearPresetSkinButton.triggerClick();
    flush();
    EXPECT_EQ (panel.presetLayoutComboBox.getSelectedId(), 0);
    EXPECT_EQ (panel.presetLayoutComboBox.getText(), "");
}

TEST_F (PyxSettingsComponentTest, TheSizeChoiceFollowsTheSetting)
{
    // 90 is not among the offered sizes, so the box shows no selection instead of the nearest
    // size.
    const std::pair<int, int> cases[] = { { 150, 6 }, { 75, 1 }, { 400, 12 }, { 90, 0 } };

    for (const auto& [percent, id] : cases)
    {
        processor->settings.setValue ("defaultUIscaleOption", percent);
        flush();
        EXPECT_EQ (panel.sizeOptionComboBox.getSelectedId(), id) << percent;
    }

    panel.sizeOptionComboBox.setSelectedId (8, juce::sendNotificationSync);
    EXPECT_EQ (processor->settings.getIntValue ("defaultUIscaleOption"), 200);

    // Clearing the choice writes nothing (0 would read back as a stored scale).
    panel.sizeOptionComboBox.setSelectedId (0, juce::sendNotificationSync);
    EXPECT_EQ (processor->settings.getIntValue ("defaultUIscaleOption"), 200);
}

TEST_F (PyxSettingsComponentTest, AChangeReachesThePanelOfAnotherOpenInstance)
{
    auto other = pyx::test::makeProcessor();
    PyxSettingsComponent otherPanel (*other, uiScale);

    panel.sizeOptionComboBox.setSelectedId (5, juce::sendNotificationSync);
    // Flips whatever state the button has, so the test does not depend on the stored setting.
    panel.hdOnButton.setToggleState (! panel.hdOnButton.getToggleState(), juce::sendNotificationSync);
    flush();

    EXPECT_EQ (otherPanel.sizeOptionComboBox.getSelectedId(), 5);
    EXPECT_EQ (otherPanel.hdOnButton.getToggleState(), panel.hdOnButton.getToggleState());
    EXPECT_EQ (processor->synth.hdTables, panel.hdOnButton.getToggleState());
}

TEST_F (PyxSettingsComponentTest, TogglesAndMacroNamesReachTheirOwners)
{
    panel.sameNoteOptimButton.triggerClick();
    panel.pitchBendLockButton.triggerClick();
    flush();
    EXPECT_TRUE (processor->settings.getBoolValue ("noteOptim"));
    EXPECT_TRUE (processor->settings.getBoolValue ("pitchBendLock"));

    // The text editor posts its change message, so the name reaches the macro manager after the
    // flush.
    panel.macroNameEditors[3]->setText ("Drive", true);
    flush();
    EXPECT_EQ (processor->macroManager.getCustomMacroName (3), "Drive");

    // The other way round there is no flush: the editor has to follow within the call.
    processor->macroManager.setCustomMacroName (1, "Width");
    EXPECT_EQ (panel.macroNameEditors[1]->getText(), "Width");

    panel.settingsCloseButton.setVisible (true);
    // A JUCE component starts invisible, so without this the final check would hold even if the
    // button did nothing.
    panel.setVisible (true);
    panel.settingsCloseButton.triggerClick();
    flush();
    EXPECT_FALSE (panel.isVisible());
}
} // namespace
