/*
 * Drives the preset bar against a rig with three presets on disk: stepping, loading, saving, the
 * settings commands, the update offer and the restoring of host state. The preset manager holds
 * the current file and the modified flag, the library holds the scanned entries, and the bar shows
 * the result as button text and pop-ups. Much of this settles on the message loop, so the tests
 * wait for a visible state, and where nothing may happen they often run the loop a little longer
 * before they look. Questions and failure reports go through callbacks that the tests replace.
 */
#include "presets/browser/PyxPresetBarComponent.h"

#include "core/PyxAudioProcessor.h"
#include "core/plugin/OutsideXml.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/PresetBarRig.h"
#include "support/PresetFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class PyxPresetBarComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In the pop-up list these become items 1, 2 and 3, which the tests below pass as numbers.
        lead1 = rig.addPreset ("Factory/Bank A/Lead1.SndPr", { { "categories", "Lead" } });
        pad1 = rig.addPreset ("Factory/Bank A/Pad1.SndPr", { { "categories", "Pad" } });
        lead2 = rig.addPreset ("User/User Presets/Lead2.SndPr", { { "categories", "Lead" } });
        ASSERT_TRUE (rig.rescan (3));
    }

    pyx::test::PresetBarRig rig;
    PyxPresetBarComponent& bar = *rig.bar;
    PluginPresetManager& manager = rig.processor->getPresetManager();
    juce::File lead1, pad1, lead2;
};
} // namespace

TEST_F (PyxPresetBarComponentTest, StepsThroughThePopupListAfterAChoiceWrappingAtItsEnds)
{
    // The generation goes along with the item, so that a result from an older list can be told
    // apart.
    bar.presetPopupListChosen (3, bar.popupList.getGeneration());
    ASSERT_TRUE (rig.waitForCurrentFile (lead2));

    bar.step (+1);
    EXPECT_TRUE (rig.waitForCurrentFile (lead1)) << "next after the last item gives the first";

    bar.step (-1);
    EXPECT_TRUE (rig.waitForCurrentFile (lead2)) << "previous before the first item gives the last";
    EXPECT_EQ (bar.lastPopupItem, 3);
}

TEST_F (PyxPresetBarComponentTest, AResultFromAListRebuiltSinceItOpenedLoadsNothing)
{
    manager.setCurrentPresetFile (pad1);
    ASSERT_TRUE (rig.waitForCurrentFile (pad1));
    const auto openedGeneration = bar.popupList.getGeneration();

    rig.addPreset ("User/User Presets/Lead3.SndPr", { { "categories", "Lead" } });
    ASSERT_TRUE (rig.rescan (4));
    bar.presetPopupListChosen (1, openedGeneration);
    // A wrong load would show only once messages run, so time passes before the check that Pad1
    // stayed current.
    pyx::test::runMessageLoopFor (100);

    EXPECT_EQ (manager.getCurrentPresetFile(), pad1);
    // Item 0 means that no choice from the list was taken up; setting the file through the manager
    // does not count as one.
    EXPECT_EQ (bar.lastPopupItem, 0);
}

TEST_F (PyxPresetBarComponentTest, TheNameCarriesTheModifiedMarkUntilTheNextLoad)
{
    manager.setCurrentPresetFile (lead1);
    ASSERT_TRUE (rig.waitForCurrentFile (lead1));
    EXPECT_EQ (bar.presetComboBox.getButtonText(), "Lead1");

    auto* gain = rig.processor->getParameters()[0];
    // Goes to the far side of the range, 0.8 to 0.1 or 0.3 to 0.9, so the value changes whatever
    // it was before.
    gain->setValueNotifyingHost (gain->getValue() > 0.5f ? 0.1f : 0.9f);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.presetComboBox.getButtonText() == "Lead1*"; }))
        << bar.presetComboBox.getButtonText();

    manager.setCurrentPresetFile (pad1);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.presetComboBox.getButtonText() == "Pad1"; }))
        << bar.presetComboBox.getButtonText();
}

// A host restores a project on its own thread: the state names its preset
// without loading it, and the library follows on the message thread later.
TEST_F (PyxPresetBarComponentTest, AProjectRestoredOnAnotherThreadKeepsItsEdits)
{
    auto& outGain = *rig.processor->outGain;
    manager.setCurrentPresetFile (pad1);
    ASSERT_TRUE (rig.waitForCurrentFile (pad1));
    // The host call takes a value from 0 to 1, so the -20 is converted first.
    outGain.setValueNotifyingHost (outGain.realToNormalised (-20.0f));
    // The state must be taken after the flag is up, since the flag is part of what the restore has
    // to bring back.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return manager.getHasBeenModified(); }));
    const auto project = pyx::test::stateOf (*rig.processor);

    // Another preset in between, so that the restore has both a sound and a name to change back.
    manager.setCurrentPresetFile (lead1);
    ASSERT_TRUE (rig.waitForCurrentFile (lead1));
    // join keeps the message thread waiting, so nothing the restore queues for it is handled
    // before the restore has returned.
    std::thread ([&] { rig.processor->setStateInformation (project.getData(), (int) project.getSize()); }).join();

    auto& library = *rig.processor->presetsList;
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&]
    {
        const auto current = library.getCurrentPreset();
        return current != nullptr && current->file == pad1;
    }));
    pyx::test::runMessageLoopFor (100);

    EXPECT_NEAR (outGain.getRealValue(), -20.0f, 0.01f) << "the preset file was loaded over the project";
    EXPECT_TRUE (manager.getHasBeenModified());
}

TEST_F (PyxPresetBarComponentTest, LoadingAPresetFromOutsideCopiesItAskingBeforeReplacing)
{
    const pyx::test::TemporaryPresetsRoot outside;
    const auto fresh = pyx::test::writeCurrentLayoutPreset (outside.file ("Fresh.SndPr"), { { "categories", "Keys" } });
    const auto sameName = pyx::test::writeCurrentLayoutPreset (outside.file ("Lead2.SndPr"), { { "categories", "Bass" } });

    struct Case
    {
        juce::File chosen;
        // The answer to give if asked; the first two cases are never asked.
        bool replace;
        bool expectAsked;
        juce::File expectLoaded;
        // The category text then found in Lead2.SndPr, which tells whether that file was replaced.
        juce::String expectCategoryInUserFolder;
    };
    const auto userFolder = rig.soundPresets.getChildFile ("User/User Presets");
    // The accepted replacement comes last because it turns Lead2 from Lead to Bass for good, and
    // the earlier cases expect Lead.
    const Case cases[] = {
        { pad1, true, false, pad1, "Lead" },                                      // inside the library: in place
        { fresh, true, false, userFolder.getChildFile ("Fresh.SndPr"), "Lead" },  // a new name: copied
        { sameName, false, true, pad1, "Lead" },                                  // refused: nothing changes
        { sameName, true, true, lead2, "Bass" },                                  // accepted: replaced
    };

    for (const auto& c : cases)
    {
        // Back to Pad1 each round, so that a refused load can be told from one that went through.
        manager.setCurrentPresetFile (pad1);
        ASSERT_TRUE (rig.waitForCurrentFile (pad1)) << c.chosen.getFileName() << ": " << manager.getCurrentPresetFile().getFullPathName()
                                                    << " shows " << bar.presetComboBox.getButtonText();
        bool asked = false;
        // Set anew for each case, as it captures this round's c and asked by reference.
        bar.askToReplace = [&] (const juce::File&, std::function<void (bool)> answer)
        {
            asked = true;
            answer (c.replace);
        };

        bar.loadPresetFile (c.chosen);

        EXPECT_EQ (asked, c.expectAsked) << c.chosen.getFileName();
        EXPECT_TRUE (rig.waitForCurrentFile (c.expectLoaded)) << c.chosen.getFileName();
        EXPECT_TRUE (lead2.loadFileAsString().contains ("categories=\"" + c.expectCategoryInUserFolder + "\""))
            << c.chosen.getFileName();
    }
}

TEST_F (PyxPresetBarComponentTest, AFileLargerThanAnyPresetIsRefusedWithAMessage)
{
    const pyx::test::TemporaryPresetsRoot outside;
    const auto huge = pyx::test::writeCurrentLayoutPreset (outside.file ("Huge.SndPr"), { { "categories", "Keys" } });
    {
        // The enclosing block closes the stream, so the whole length is on disk before the bar
        // reads the file.
        juce::FileOutputStream out (huge);
        // Jumps to the limit and writes two bytes there, so the file ends just past
        // maxDocumentBytes without that much content being built up.
        out.setPosition (pyx::xml::maxDocumentBytes);
        out.writeText ("\r\n", false, false, nullptr);
    }

    manager.setCurrentPresetFile (pad1);
    ASSERT_TRUE (rig.waitForCurrentFile (pad1));
    juce::StringArray messages;
    // Collects the messages in a list, so that a second one would be noticed as well as a missing
    // one.
    bar.reportFailure = [&] (const juce::String& title, const juce::String& message) { messages.add (title + ": " + message); };

    bar.loadPresetFile (huge);
    pyx::test::runMessageLoopFor (200);

    ASSERT_EQ (messages.size(), 1);
    EXPECT_TRUE (messages[0].startsWith ("Preset Not Loaded: ") && messages[0].contains ("Huge.SndPr")
                 && messages[0].contains ("16.0 MB")) << messages[0];
    EXPECT_FALSE (rig.soundPresets.getChildFile ("User/User Presets/Huge.SndPr").exists());
    EXPECT_EQ (manager.getCurrentPresetFile(), pad1);
}

TEST_F (PyxPresetBarComponentTest, AMidiMapFileRoundTripsAndAnotherRootChangesNothing)
{
    const pyx::test::TemporaryPresetsRoot folder;
    auto& learn = *rig.processor->midiLearn;
    // getParameters hands out the base type, which has no paramID member.
    auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (rig.processor->getParameters()[0]);
    ASSERT_NE (parameter, nullptr);

    learn.learnControllerForArmedParameter (parameter->paramID, 7);
    const auto file = folder.file ("map.xml");
    bar.saveMidiMap (file);
    // Removed once saved, so that controller 7 can come back only from the file.
    learn.removeParameterMapping (parameter->paramID);

    // Were this root accepted, the parameter would get controller 9 and not stay at -1.
    folder.file ("other.xml").replaceWithText ("<OtherMap cc9=\"" + parameter->paramID + "\"/>");
    bar.loadMidiMap (folder.file ("other.xml"));
    bar.loadMidiMap (folder.file ("missing.xml"));
    EXPECT_EQ (learn.getControllerForParameter (parameter->paramID), -1);

    bar.loadMidiMap (file);
    EXPECT_EQ (learn.getControllerForParameter (parameter->paramID), 7);
}

TEST_F (PyxPresetBarComponentTest, SavingOverTheCurrentFileAsksAndKeepsItsHeader)
{
    // A header with more than a category, to see that saving the sound keeps the tags.
    pyx::test::writeCurrentLayoutPreset (lead2, { { "categories", "Lead" }, { "genres", "Pop" }, { "author", "Ann" } });
    ASSERT_TRUE (rig.rescan (3));
    manager.setCurrentPresetFile (lead2);
    ASSERT_TRUE (rig.waitForCurrentFile (lead2));

    // The preset written above is short and a full sound makes it longer, so growth tells that the
    // save has happened.
    const auto sizeBefore = lead2.getSize();
    bar.savePresetButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.confirmOverwrite.isVisible(); }));
    EXPECT_FALSE (bar.saveContainer.isVisible());

    bar.confirmOverwrite.confirmSaveButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return lead2.getSize() > sizeBefore; }))
        << "the whole sound is written";
    EXPECT_FALSE (bar.confirmOverwrite.isVisible());
    const auto text = lead2.loadFileAsString();
    EXPECT_TRUE (text.contains ("genres=\"Pop\"") && text.contains ("author=\"Ann\"")) << text;
}

TEST_F (PyxPresetBarComponentTest, SaveOnAShippedPresetOpensTheSaveDialogAndLeavesTheFile)
{
    const auto dlc = rig.addPreset ("DLC/Pack/Bass1.SndPr", { { "categories", "Bass" } });
    ASSERT_TRUE (rig.rescan (4));

    // One preset from Factory and one from DLC, since both are treated as shipped.
    for (const auto& shipped : { lead1, dlc })
    {
        manager.setCurrentPresetFile (shipped);
        ASSERT_TRUE (rig.waitForCurrentFile (shipped));
        const auto before = shipped.loadFileAsString();

        bar.savePresetButton.triggerClick();
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.saveContainer.isVisible(); })) << shipped.getFileName();
        EXPECT_FALSE (bar.confirmOverwrite.isVisible());
        EXPECT_EQ (shipped.loadFileAsString(), before);
        // Otherwise the dialog left open would end the next round's wait at once.
        bar.hidePopups();
    }
}

TEST_F (PyxPresetBarComponentTest, AFailedSaveIsReported)
{
    juce::StringArray reports;
    bar.reportFailure = [&] (const juce::String& title, const juce::String& message) { reports.add (title + ": " + message); };

    const auto notAFolder = rig.soundPresets.getChildFile ("User/Taken");
    // With a plain file named Taken in the way, the folder for the target cannot be created and
    // the save has to fail.
    ASSERT_TRUE (notAFolder.replaceWithText ("a file where the folder would go"));
    const auto target = notAFolder.getChildFile ("x.SndPr");
    // Called straight with a file, past the dialog's own input; the report is there when the call
    // returns, so no wait follows.
    bar.savePresetRequested (bar.saveDialog, target);

    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].startsWith ("Preset Not Saved: ") && reports[0].contains (target.getFullPathName())) << reports[0];
    EXPECT_FALSE (target.exists());

    bar.savePresetRequested (bar.saveDialog, rig.soundPresets.getChildFile ("User/User Presets/Fine.SndPr"));
    EXPECT_EQ (reports.size(), 1) << "a save that worked reports nothing";
}

TEST_F (PyxPresetBarComponentTest, TheSettingsMenuListsItsCommandsInFourGroups)
{
    juce::StringArray items;
    const auto menu = PyxPresetBarComponent::buildSettingsMenu();

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (it.getItem().isSeparator ? juce::String ("-") : it.getItem().text + "=" + juce::String (it.getItem().itemID));

    // The ids do not follow menu order: 11 and 12 stand before 7. They are what settingsMenuChosen
    // receives, so an item that moves in the menu has to keep its id.
    EXPECT_EQ (items.joinIntoString (", "),
               "Load Preset=1, Save Preset=2, Save as Preset...=3, Init Preset=4, Open User Preset Folder=5, -, "
               "Open User Wave Folder=6, -, Load Midi Learn Mapping=11, Save Midi Learn Mapping=12, -, "
               "About / Credits=7, Video Tutorials=8, Manual PDF=9, PYX 2 Forum=10, Check for updates=13");

    int abouts = 0, checks = 0;
    bar.showAbout = [&] { ++abouts; };
    bar.checkForUpdates = [&] { ++checks; };
    bar.settingsMenuChosen (PyxPresetBarComponent::aboutItem);
    bar.settingsMenuChosen (PyxPresetBarComponent::checkForUpdatesItem);
    // An id with no command changes neither count.
    bar.settingsMenuChosen (99);
    EXPECT_EQ (abouts, 1);
    EXPECT_EQ (checks, 1);
}

TEST_F (PyxPresetBarComponentTest, TheSettingsButtonHidesThePopUpsAndShowsTheEditorsSettings)
{
    int shown = 0;
    bar.browser.setVisible (true);
    bar.settingsButton.triggerClick();
    // triggerClick only posts the click, so the loop has to run before the check has any meaning.
    pyx::test::runMessageLoopFor (50);
    EXPECT_TRUE (bar.browser.isVisible()) << "without a settings page the button does nothing";

    bar.showSettings = [&] { ++shown; };
    bar.settingsButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return shown == 1; }));
    EXPECT_FALSE (bar.browser.isVisible());
}

// Old files are offered an update once per scan; Later changes no file, and
// Update rewrites them and rescans.
TEST_F (PyxPresetBarComponentTest, OldPresetFilesAreOfferedAnUpdateOncePerScan)
{
    auto& offer = bar.confirmUpdatePresets;
    auto& library = *rig.processor->presetsList;
    // The three presets from SetUp have the current layout, so the first scan offers nothing.
    EXPECT_FALSE (offer.isVisible());

    const auto old = pyx::test::writeOldLayoutPreset (rig.soundPresets.getChildFile ("User/User Presets/Old.SndPr"),
                                                      { { "categories", "Lead" }, { "outGain", "-6" } });
    const auto oldText = old.loadFileAsString();
    ASSERT_TRUE (rig.rescan (4));
    EXPECT_TRUE (offer.isVisible());

    offer.confirmCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! offer.isVisible(); }));
    EXPECT_EQ (old.loadFileAsString(), oldText);

    // Changes the filter and sends its change message, though no file is read again.
    library.getFilter().searchText = "Lead";
    library.getFilter().sendChangeMessage();
    pyx::test::runMessageLoopFor (100);
    EXPECT_FALSE (offer.isVisible()) << "a filter change is no new scan";

    // A new scan still finds the old file, so the offer comes back after Later.
    ASSERT_TRUE (rig.rescan (4));
    ASSERT_TRUE (offer.isVisible());
    // Taken before the click, so that the wait below covers the rescan after the rewrite and not
    // just the closing of the offer.
    const auto generation = library.getGeneration();
    offer.confirmSaveButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! offer.isVisible() && library.getGeneration() != generation; }));
    EXPECT_TRUE (old.loadFileAsString().contains ("outerHeaderOnly=\"1\""));
    EXPECT_FALSE (library.hasOldPresets());
    EXPECT_FALSE (offer.isVisible());
}

// A scan that was running when the host restored a project ends after the
// restore: the library names the restored sound, and nothing it announces
// on the way (the entry it held before, found again) is loaded over it.
TEST_F (PyxPresetBarComponentTest, AScanFinishingAfterAHostRestoreLoadsNothingOverIt)
{
    auto& outGain = *rig.processor->outGain;
    manager.setCurrentPresetFile (pad1);
    ASSERT_TRUE (rig.waitForCurrentFile (pad1));
    outGain.setValueNotifyingHost (outGain.realToNormalised (-20.0f));
    const auto project = pyx::test::stateOf (*rig.processor);
    manager.setCurrentPresetFile (lead1);
    ASSERT_TRUE (rig.waitForCurrentFile (lead1));

    auto& library = *rig.processor->presetsList;
    // Starts the scan without waiting for its result, unlike rig.rescan.
    library.rescan ({});
    // Sleeping, not running the loop, is what leaves the scan's result undelivered until after the
    // restore.
    juce::Thread::sleep (300); // the scan ends and queues its result
    std::thread ([&] { rig.processor->setStateInformation (project.getData(), (int) project.getSize()); }).join();

    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&]
    {
        const auto current = library.getCurrentPreset();
        return current != nullptr && current->file == pad1;
    }));
    pyx::test::runMessageLoopFor (100);

    EXPECT_EQ (manager.getCurrentPresetFile(), pad1);
    EXPECT_NEAR (outGain.getRealValue(), -20.0f, 0.01f) << "the sound held before the restore was loaded over it";
}

// A new instance plays its start sound before the host restores the project:
// the bar then names the restored preset and Save offers to write over it;
// one this machine lacks is named with the modified mark and Save asks for a
// name. The restored sound is what stays.
TEST_F (PyxPresetBarComponentTest, AfterAHostRestoreTheBarNamesTheRestoredPreset)
{
    manager.setCurrentPresetFile (lead1);
    ASSERT_TRUE (rig.waitForCurrentFile (lead1));

    const struct
    {
        juce::File location;
        const char* name;
        bool savesOver;
    } cases[] = {
        { lead2, "Lead2", true },
        { rig.soundPresets.getChildFile ("User/User Presets/Gone.SndPr"), "Gone*", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starts from the live state and changes just what the case needs. With HasBeenModified at
        // 0, the star on "Gone*" comes from the missing file and not from the saved flag.
        auto state = pyx::test::stateXmlOf (*rig.processor);
        state->setAttribute ("PresetFile", c.location.getFullPathName());
        state->setAttribute ("HasBeenModified", 0);
        // The gain marks the restored sound, so a reload from the preset file would be noticed.
        state->getChildByName ("pluginParameters")->setAttribute ("outGain", -20.0);
        juce::MemoryBlock blob;
        juce::AudioProcessor::copyXmlToBinary (*state, blob);
        rig.processor->setStateInformation (blob.getData(), (int) blob.getSize());

        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.presetComboBox.getButtonText() == c.name; }))
            << bar.presetComboBox.getButtonText();
        pyx::test::runMessageLoopFor (100);
        EXPECT_NEAR (rig.processor->outGain->getRealValue(), -20.0f, 0.01f) << "nothing reloads the file over it";

        bar.savePresetButton.triggerClick();
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] {
            return c.savesOver ? bar.confirmOverwrite.isVisible() : bar.saveContainer.isVisible();
        }));
        // Both are hidden, so the next case waits for its own pop-up.
        bar.confirmOverwrite.setVisible (false);
        bar.saveContainer.setVisible (false);
    }
}

// Two files whose names differ only in letter case are two presets.
TEST_F (PyxPresetBarComponentTest, ChoosingAPresetWhoseNameDiffersOnlyInCaseLoadsIt)
{
    // Needs a file system that keeps letter case apart; where it does not, both paths are one file
    // and the scan finds 3 presets instead of 4.
    const auto lower = rig.addPreset ("User/User Presets/lead2.SndPr", { { "categories", "Lead" } });
    ASSERT_TRUE (rig.rescan (4));
    manager.setCurrentPresetFile (lead2);
    ASSERT_TRUE (rig.waitForCurrentFile (lead2));

    auto& library = *rig.processor->presetsList;
    // Looked up by file, because the choice is made with the library's own entry.
    for (auto* preset : library.getAllPresets())
        if (preset->file == lower)
            library.setCurrentPreset (preset);

    EXPECT_TRUE (rig.waitForCurrentFile (lower));
}
