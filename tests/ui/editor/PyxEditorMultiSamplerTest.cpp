/*
 * Runs a whole editor on a real processor through loading, mapping, editing and saving
 * multisamples, with files in a test folder. Tests fill a slot through `loadTwoZones` or by
 * dropping files, answer the dialogs by clicking their buttons or by setting their result fields
 * and calling the editor's listener callback, then check the slot, the pages and the files on
 * disk. `samplerOscFiles` is the shared state behind saving: it holds the path of what a slot was
 * loaded from. Button clicks and loading finish later, so such steps are followed by a run of the
 * message loop.
 */
#include "core/dsp/NoteNames.h"
#include "ui/controls/numbers/ValueText.h"
#include "ui/editor/PyxEditor.h"
#include "ui/editor/import/SlotMenuBuilder.h"
#include "ui/multisampler/EditableCellComponent.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/MultisampleSlot.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
struct PyxEditorMultiSamplerTest : public ::testing::Test
{
    // Must stay above the editor, which is constructed on a reference to it and so has to be
    // destroyed first.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    std::unique_ptr<PyxEditor> editor = std::make_unique<PyxEditor> (*processor);
    juce::File folder = pyx::test::makeTestFolder ("EditorMultiSampler");

    // Slot 1 playing two zones, as a patch file at patchPath had made them.
    void loadTwoZones (int slot, const juce::File& patchPath)
    {
        for (const auto* name : { "Low_C2.wav", "High_C4.wav" })
            pyx::test::addLoadedZone (*processor, slot, folder.getChildFile (name));

        // The recorded path makes the slot count as loaded from that patch, which is what "Save"
        // goes by. Passing `{}` as `patchPath` records an empty path, so the slot has zones but no
        // patch file.
        processor->synth.samplerOscFiles.set (slot, patchPath.getFullPathName());
    }

    // Source 0 belongs to slot 0, so callers must have put their zones in that slot.
    PyxMultisamplerDataSource& keyPageSource() const
    {
        return *dynamic_cast<SamplerUIBase*> (editor->importHooks.pages[EditorImportHooks::keyMapper])->dataSources[0];
    }
};

TEST_F (PyxEditorMultiSamplerTest, SaveWritesOverThePatchFileItself)
{
    const auto patch = folder.getChildFile ("Strings.MSPr");
    // Plain text that is no patch, so both a changed content and a successful parse afterwards
    // show that the save replaced it.
    patch.replaceWithText ("old");
    loadTwoZones (1, patch);
    editor->setMultisampleSlot (1);
    auto& page = *editor->getSampleEditorPage();

    // Item 1 of the save menu is "Save". It opens the question and writes nothing until that is
    // confirmed.
    page.saveMenuChosen (1);
    auto& question = editor->getOverwriteDialog();
    ASSERT_TRUE (question.isVisible());
    question.confirmSaveButton.triggerClick();
    // `triggerClick` only posts the click; the button's handler runs once the message loop does.
    // Without this the checks below would see the state before the answer.
    pyx::test::runMessageLoopFor (40);

    EXPECT_FALSE (question.isVisible());
    EXPECT_NE (patch.loadFileAsString(), "old");
    EXPECT_NE (readMultiSamplePatchFile (patch.getFullPathName(), false).zones.size(), 0u);
    // The stored path already ends in the extension, so a save that appended it again would leave
    // this file behind.
    EXPECT_FALSE (folder.getChildFile ("Strings.MSPr.MSPr").exists());
}

TEST_F (PyxEditorMultiSamplerTest, SaveAsWritesTheTypedNameAndLeavesOtherFilesAlone)
{
    loadTwoZones (0, {});
    // Has exactly the typed name but no extension. The save must add ".MSPr" before it touches the
    // disk, or this file would be overwritten.
    const auto unrelated = folder.getChildFile ("Piano");
    unrelated.replaceWithText ("the user's own file");

    // The last argument asks for the samples to be collected: the two zones end up as two files in
    // "Piano.samples" beside the patch.
    ASSERT_TRUE (editor->saveMultisamplePatchAs (0, folder, "Piano", true));
    EXPECT_EQ (unrelated.loadFileAsString(), "the user's own file");
    EXPECT_TRUE (folder.getChildFile ("Piano.MSPr").existsAsFile());
    EXPECT_EQ (folder.getChildFile ("Piano.samples").getNumberOfChildFiles (juce::File::findFiles), 2);
    // A successful save also makes the new patch the slot's file, so a later "Save" goes there.
    EXPECT_EQ (processor->synth.samplerOscFiles[0], folder.getChildFile ("Piano.MSPr").getFullPathName());

    // A typed extension is kept as it is, not doubled.
    ASSERT_TRUE (editor->saveMultisamplePatchAs (0, folder, "Keys.MSPr", false));
    EXPECT_TRUE (folder.getChildFile ("Keys.MSPr").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Keys.MSPr.MSPr").exists());

    // Names that would leave the folder or consist of blanks are refused with a false result.
    EXPECT_FALSE (editor->saveMultisamplePatchAs (0, folder, "..", false));
    EXPECT_FALSE (editor->saveMultisamplePatchAs (0, folder, "  ", false));
}

// The slot plays the copies a collecting save made, and a project saved
// afterwards reopens with them.
TEST_F (PyxEditorMultiSamplerTest, ACollectingSaveLeavesTheSlotPlayingItsCopies)
{
    loadTwoZones (0, {});
    ASSERT_TRUE (editor->saveMultisamplePatchAs (0, folder, "Collected", true));

    const auto copies = folder.getChildFile ("Collected.samples");
    // Takes the processor as an argument so that the same check serves the saving instance and the
    // reopened one. The loaded count is tested first, so the tables of zones 0 and 1 are looked at
    // only once two zones are loaded.
    const auto playsCopies = [&copies] (PyxAudioProcessor& p)
    {
        return pyx::test::runMessageLoopUntil ([&] {
            const auto& zones = p.synth.samplerSlots[0].zones;
            return p.synth.samplerSlots[0].getNumLoadedZones() == 2
                   && zones[0]->getTable()->getLoadedFile().isAChildOf (copies)
                   && zones[1]->getTable()->getLoadedFile().isAChildOf (copies);
        });
    };
    EXPECT_TRUE (playsCopies (*processor));

    // Taken only after the slot has been seen playing the copies, so the state describes the slot
    // as the save left it.
    const auto state = pyx::test::stateOf (*processor);
    // A fresh instance receives nothing but the state block, so the copies can be found only
    // through what that block stores.
    auto reopened = pyx::test::makeProcessor();
    reopened->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (playsCopies (*reopened));
}

TEST_F (PyxEditorMultiSamplerTest, TheSavePopUpsAnswerSavesIntoTheChosenFolder)
{
    loadTwoZones (2, {});
    auto& dialog = editor->getSavePatchDialog();
    editor->showSaveMultisamplePatchPopUp (2);
    // The folder list is filled by a scan that is still running when the pop-up opens. Reading the
    // combo box or pressing OK earlier would work on an unfinished list.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.isScanning() && dialog.folderComboBox.getNumItems() > 0; }));
    EXPECT_EQ (dialog.folderComboBox.getText(), "General");

    // This save goes under the dialog's own root folder, not the test folder, so patches may
    // already be there. The random number, 0 to 99999, makes a clash with an existing name
    // unlikely; a clash would bring up the overwrite question instead of saving.
    dialog.nameEditor.setText ("Choir " + juce::String (juce::Random::getSystemRandom().nextInt (100000)));
    const auto saved = dialog.getRootFolder().getChildFile ("General").getChildFile (dialog.getPatchName() + ".MSPr");
    dialog.okButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return saved.existsAsFile(); }));
    EXPECT_FALSE (dialog.isVisible());
    // Removed by hand because it lies outside the test folder.
    saved.deleteFile();
}

TEST_F (PyxEditorMultiSamplerTest, TheMapAroundAnswerLoadsIntoTheSlotThePagesShow)
{
    // Set before the files arrive: the answer to the question loads into the slot the pages show,
    // and slot 2 differs from the default 0 that is checked to stay empty.
    editor->setMultisampleSlot (2);
    const auto low = pyx::test::writeMonoFile (folder.getChildFile ("Bell_C3.wav"), std::vector<float> (512, 0.2f));
    const auto high = pyx::test::writeMonoFile (folder.getChildFile ("Bell_C5.wav"), std::vector<float> (512, 0.2f));
    // Two files are enough to raise the map-around question; they wait in `pendingSampleFiles`
    // until it is answered.
    editor->copyFilesWithReport ({ low, high }, folder, false);

    auto& question = editor->getMapAroundDialog();
    ASSERT_TRUE (question.isVisible());
    question.mapAroundButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return processor->synth.samplerSlots[2].getNumLoadedZones() == 2; }));
    EXPECT_EQ (processor->synth.samplerSlots[0].getNumLoadedZones(), 0);
    EXPECT_TRUE (editor->pendingSampleFiles.isEmpty());
}

TEST_F (PyxEditorMultiSamplerTest, TheSamplerPanelOpensThePagesOnItsSlot)
{
    auto* panel = dynamic_cast<PyxSamplerOscComponent*> (editor->samplers.panels[1]);
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->onShowMapper != nullptr);
    // The callback counts oscillators, not slots. Three main oscillators come first, so 4 is slot
    // 4 - 3 = 1, the slot of `panels[1]`.
    panel->onShowMapper (4);
    EXPECT_TRUE (editor->importHooks.pages[EditorImportHooks::keyMapper]->isVisible());

    // A page switch carries the slot of the page in view.
    editor->showMultisamplePage (EditorImportHooks::sampleEditor);
    EXPECT_TRUE (editor->getSampleEditorPage()->isVisible());
    EXPECT_EQ (editor->getSampleEditorPage()->currentSlot, 1);
    editor->getSampleEditorPage()->closeButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (editor->getSampleEditorPage()->isVisible());
}
TEST_F (PyxEditorMultiSamplerTest, SaveIsOfferedOnlyForAPatchFile)
{
    auto& page = *editor->getSampleEditorPage();
    editor->setMultisampleSlot (1);
    // The extension counts only at the end of the name and in either case: "strings.mspr"
    // qualifies, while "MSPr Pad.wav" and "Strings.MSPr.wav" merely contain the letters.
    const std::pair<const char*, bool> cases[] { { "Strings.MSPr", true },
                                                 { "strings.mspr", true },
                                                 { "MSPr Pad.wav", false },
                                                 { "Strings.MSPr.wav", false },
                                                 { "", false } };

    for (const auto& [name, offered] : cases)
    {
        // The empty name needs its own branch, because `getChildFile` with an empty string would
        // give the folder's path rather than no path.
        processor->synth.samplerOscFiles.set (1, juce::String (name).isEmpty() ? juce::String() : folder.getChildFile (name).getFullPathName());
        const auto menu = page.buildSaveMenu();
        juce::PopupMenu::MenuItemIterator items (menu);
        // The iterator starts before the first entry, so `next` has to succeed before `getItem`
        // may be called. The first entry is "Save".
        ASSERT_TRUE (items.next());
        EXPECT_EQ (items.getItem().isEnabled, offered) << name;
    }
}

TEST_F (PyxEditorMultiSamplerTest, TheSaveAnswerWritesOnlyThePatchFileItWasAskedAbout)
{
    const auto patch = folder.getChildFile ("Strings.MSPr");
    patch.replaceWithText ("old");
    loadTwoZones (1, patch);
    editor->setMultisampleSlot (1);
    editor->getSampleEditorPage()->saveMenuChosen (1);
    auto& question = editor->getOverwriteDialog();
    ASSERT_TRUE (question.isVisible());

    // A sample goes into the slot while the question waits.
    const auto sample = pyx::test::writeMonoFile (folder.getChildFile ("Solo_C4.wav"), std::vector<float> (512, 0.2f));
    // Read before the answer, so that a patch written over the sample would show as a changed
    // size.
    const auto sampleSize = sample.getSize();
    processor->synth.loadSamplerFile (1, sample.getFullPathName());
    // The slot now names the sample while the open question still concerns "Strings.MSPr". A save
    // that looked up the path only on confirmation would write over the sample.
    ASSERT_EQ (processor->synth.samplerOscFiles[1], sample.getFullPathName());

    question.confirmSaveButton.triggerClick();
    pyx::test::runMessageLoopFor (40);
    EXPECT_FALSE (question.isVisible());
    EXPECT_EQ (sample.getSize(), sampleSize);
    EXPECT_FALSE (sample.loadFileAsString().contains ("PYXv2MultiSamplePatch"));
    // The old patch stays as well: the slot no longer holds what the user agreed to save there, so
    // confirming writes neither file.
    EXPECT_EQ (patch.loadFileAsString(), "old");
}

TEST_F (PyxEditorMultiSamplerTest, SavingAsAnExistingPatchNameAsksFirst)
{
    loadTwoZones (0, {});
    const auto existing = folder.getChildFile ("Piano.MSPr");
    existing.replaceWithText ("the user's patch");
    auto& dialog = editor->getSavePatchDialog();
    auto& question = editor->getOverwriteDialog();

    // Stands in for the user pressing OK: it fills in the dialog's result fields and calls the
    // editor's callback directly. The callback runs at once, so the question can be checked
    // without the message loop.
    const auto answerSaveDialog = [&] (const juce::String& name)
    {
        dialog.slotIndex = 0;
        dialog.nameEditor.setText (name);
        dialog.chosenFolderPath = folder.getFullPathName();
        dialog.accepted = true;
        editor->changeListenerCallback (&dialog);
    };

    // Both spellings must lead to "Piano.MSPr": the first gets the extension added, the second
    // already has it in another case. Comparing the raw typed text with file names would miss the
    // existing patch.
    for (const auto* typed : { "Piano", "Piano.mspr" })
    {
        answerSaveDialog (typed);
        ASSERT_TRUE (question.isVisible()) << typed;
        EXPECT_EQ (existing.loadFileAsString(), "the user's patch");
        // Cancelling has to close the question and leave the file as it was, which also gives the
        // next spelling a clean start.
        question.confirmCancelButton.triggerClick();
        pyx::test::runMessageLoopFor (40);
        EXPECT_FALSE (question.isVisible());
        EXPECT_EQ (existing.loadFileAsString(), "the user's patch") << typed;
    }

    answerSaveDialog ("Piano");
    question.confirmSaveButton.triggerClick();
    pyx::test::runMessageLoopFor (40);
    // The old text is not a patch, so reading back two zones shows that the confirmed save
    // replaced it with slot 0's content.
    EXPECT_EQ (readMultiSamplePatchFile (existing.getFullPathName(), false).zones.size(), 2u);

    // A new name saves without a question.
    answerSaveDialog ("Organ");
    EXPECT_FALSE (question.isVisible());
    EXPECT_TRUE (folder.getChildFile ("Organ.MSPr").existsAsFile());
}

// "Save As" into a folder removed since it was chosen, and "Save" over a
// patch whose folder is gone, tell the user the patch was not written.
TEST_F (PyxEditorMultiSamplerTest, ASaveThatCannotBeWrittenWarns)
{
    juce::StringArray warnings;
    // Replaces the editor's warning hook and keeps only the titles. The lambda refers to the local
    // list, so the list has to outlive any warning posted in this test.
    editor->postWarning = [&warnings] (const juce::String& title, const juce::String&) { warnings.add (title); };

    loadTwoZones (0, {});
    auto& dialog = editor->getSavePatchDialog();
    dialog.slotIndex = 0;
    dialog.nameEditor.setText ("Lost");
    // This folder is never created. The save must fail and warn without making it, as the `exists`
    // check below confirms.
    dialog.chosenFolderPath = folder.getChildFile ("Removed").getFullPathName();
    dialog.accepted = true;
    editor->changeListenerCallback (&dialog);
    // Joining the titles checks their number too: a second warning would read "Patch Not
    // Saved,Patch Not Saved".
    EXPECT_EQ (warnings.joinIntoString (","), "Patch Not Saved") << "Save As";
    EXPECT_FALSE (folder.getChildFile ("Removed").exists());

    warnings.clear();
    // Slot 1 gets zones and a patch path inside the missing folder, so "Save" can still ask its
    // question and fails only when it is confirmed.
    loadTwoZones (1, folder.getChildFile ("Removed/Strings.MSPr"));
    editor->confirmMultisamplePatchOverwrite (1);
    auto& question = editor->getOverwriteDialog();
    ASSERT_TRUE (question.isVisible());
    question.confirmSaveButton.triggerClick();
    pyx::test::runMessageLoopFor (40);
    EXPECT_EQ (warnings.joinIntoString (","), "Patch Not Saved") << "Save";

    warnings.clear();
    // The slot (0) and the name ("Lost") are still set from the first attempt. Only the folder
    // changes, to one that exists, so the folder alone decides between failure and success.
    dialog.chosenFolderPath = folder.getFullPathName();
    dialog.accepted = true;
    editor->changeListenerCallback (&dialog);
    EXPECT_TRUE (folder.getChildFile ("Lost.MSPr").existsAsFile());
    EXPECT_TRUE (warnings.isEmpty()) << "a save that works says nothing";
}

TEST_F (PyxEditorMultiSamplerTest, TheSamplerTabInViewIsTheSlotImportsAndSavesActOn)
{
    const auto wav = [this] (const char* name)
    { return pyx::test::writeMonoFile (folder.getChildFile (name), std::vector<float> (512, 0.2f)); };
    // The point (20, 20) lies inside the first panel, which spans 10 to 110 both ways. That same
    // panel takes the drop for tabs 2 and 3, so the target slot has to come from the tab in view
    // and not from the panel that was hit.
    const auto drop = [this] (const juce::StringArray& files)
    {
        editor->samplers.panels.getFirst()->setBounds (10, 10, 100, 100);
        editor->filesDropped (files, 20, 20);
    };
    auto& slots = processor->synth.samplerSlots;

    // Tab 2 shown: one dropped sample, loaded as it is, goes into sampler 2.
    editor->samplers.buttons[1]->setToggleState (true, juce::sendNotificationSync);
    const auto solo = wav ("Solo_C4.wav");
    drop ({ solo.getFullPathName() });
    auto& importDialog = editor->getImportSamplesDialog();
    ASSERT_TRUE (importDialog.isVisible());
    // Declining the dialog loads the files from where they are, so the slot's path below is the
    // dropped file's own.
    importDialog.accepted = false;
    editor->changeListenerCallback (&importDialog);
    EXPECT_EQ (processor->synth.samplerOscFiles[1], solo.getFullPathName());
    EXPECT_TRUE (processor->synth.samplerOscFiles[0].isEmpty());

    // Tab 3 shown: two dropped samples become sampler 3's zones.
    editor->samplers.buttons[2]->setToggleState (true, juce::sendNotificationSync);
    drop ({ wav ("Bell_C3.wav").getFullPathName(), wav ("Bell_C5.wav").getFullPathName() });
    ASSERT_TRUE (importDialog.isVisible());
    importDialog.accepted = false;
    editor->changeListenerCallback (&importDialog);
    editor->getMapAroundDialog().mapAroundButton.triggerClick();
    // Mapped zones load after the click has been handled, so their number is awaited, unlike the
    // single sample above, whose path is set straight away.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return slots[2].getNumLoadedZones() == 2; }));
    EXPECT_EQ (slots[0].getNumLoadedZones(), 0);

    // The sampler menu's "Save Patch" and the EDIT button take the slot in view too.
    editor->samplerMenuItemChosen (SlotMenuBuilder::savePatch, 2);
    EXPECT_EQ (editor->getSavePatchDialog().slotIndex, 2);
    auto* editButton = pyx::test::findNamed<juce::Button> (*editor, "samplerOpenEditorButton");
    ASSERT_NE (editButton, nullptr);
    // Toggling the button is what opens the key page; the synchronous notification has it visible
    // by the next lines.
    editButton->setToggleState (true, juce::sendNotificationSync);
    const auto* keyPage = dynamic_cast<SamplerUIBase*> (editor->importHooks.pages[EditorImportHooks::keyMapper]);
    ASSERT_NE (keyPage, nullptr);
    EXPECT_TRUE (keyPage->isVisible());
    EXPECT_EQ (keyPage->currentSlot, 2);
}
} // namespace

TEST_F (PyxEditorMultiSamplerTest, ADropOverAShownMultisamplePageIsTaken)
{
    editor->samplers.panels.getFirst()->setBounds (10, 10, 100, 100);
    auto& page = *editor->importHooks.pages[EditorImportHooks::velocityMapper];
    // The page spans 300 to 500 and the panel 10 to 110, so a drop at (400, 400) can hit only the
    // page.
    page.setBounds (300, 300, 200, 200);
    const auto sample = pyx::test::writeMonoFile (folder.getChildFile ("Drop_C4.wav"), std::vector<float> (512, 0.2f));
    auto& importDialog = editor->getImportSamplesDialog();

    // Hidden, the page takes nothing; shown, it takes the drop as the panel does.
    for (const bool shown : { false, true })
    {
        page.setVisible (shown);
        editor->filesDropped ({ sample.getFullPathName() }, 400, 400);
        EXPECT_EQ (importDialog.isVisible(), shown) << shown;
        // Closes the dialog the shown page opened, so that its visibility after a drop reflects
        // that drop alone.
        importDialog.setVisible (false);
    }
}

// A zone knob or switch of a page tells the parameter of the zone in the
// lowest selected row, numbered from 1; with no row, the slot's own as row 0.
TEST_F (PyxEditorMultiSamplerTest, AZoneControlsHoverTextNamesTheSelectedRowsZone)
{
    loadTwoZones (0, {});
    editor->setMultisampleSlot (0);
    auto& page = *editor->getSampleEditorPage();
    page.setVisible (true);
    auto& source = *page.getCurrentDataSource();
    // Builds the expected label from the parameter itself. The first two words of its name are cut
    // off and replaced by "Sampler 4" and the row number. Slot 0 reads as 4 because the samplers
    // are numbered after three main oscillators.
    const auto zoneText = [] (PluginParameter& p, int row) {
        const auto afterSlot = p.getName (30).fromFirstOccurrenceOf (" ", false, false).fromFirstOccurrenceOf (" ", false, false);
        return "Sampler 4 | " + juce::String (row) + " " + afterSlot + ": " + pyx::valuetext::forDisplay (p.getText (p.getValue(), 0));
    };
    // Zone 0 of the patch data holds the slot's own parameters, while `getRowZoneParameters`
    // counts table rows from 0, so row 1 is the second zone.
    auto& own = *source.getPatchData().getZoneParameters (0).mixer.MSoctave;
    auto& second = *source.getRowZoneParameters (1).mixer.MSoctave;
    // Parameters take values normalised to 0 to 1, hence the conversion. The two octaves differ
    // (-1 and 2), so a label built from the wrong zone would not match.
    own.setValueNotifyingHost (own.realToNormalised (-1.0f));
    second.setValueNotifyingHost (second.realToNormalised (2.0f));
    const auto& label = editor->controlInfoLabel;

    source.setSelectedRows ({});
    editor->showControlInfo (&page.octaveKnob, false);
    EXPECT_EQ (label.getText(), zoneText (own, 0));

    juce::SparseSet<int> rows;
    // The end is exclusive, so this selects row 1 alone, which the label shows as 2.
    rows.addRange ({ 1, 2 });
    source.setSelectedRows (rows);
    editor->showControlInfo (&page.octaveKnob, false);
    EXPECT_EQ (label.getText(), zoneText (second, 2));
    editor->showControlInfo (&page.noteOffToggle, false);
    EXPECT_EQ (label.getText(), zoneText (*source.getRowZoneParameters (1).mixer.noteOff, 2));

    // With true as the second argument the call ends the display, and the label is emptied.
    editor->showControlInfo (&page.noteOffToggle, true);
    EXPECT_TRUE (label.getText().isEmpty());
}

// Each of the four pages' import and save items opens what it opens on the
// sample editor page: a chooser, the overwrite question or the save pop-up.
TEST_F (PyxEditorMultiSamplerTest, EveryPagesImportAndSaveItemsOpenTheirChooserOrDialog)
{
    // The test finds a chooser as a modal component inside this process. A platform dialog would
    // not appear there, so the test runs only where JUCE draws its own.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the choosers would open as programs of their own";

    // The patch path makes "Save" an enabled item. The file need not exist, since the question is
    // never confirmed here.
    loadTwoZones (1, folder.getChildFile ("Strings.MSPr"));
    editor->setMultisampleSlot (1);

    enum class Opens { chooser, overwriteQuestion, savePatchPopUp };

    // One menu item and what it should open. Both menus number their items from 1, so `itemId` has
    // a meaning only together with `saveMenu`. `chooserTitle` is empty where no chooser is
    // expected.
    struct Case
    {
        bool saveMenu;
        int itemId;
        const char* item;
        Opens opens;
        const char* chooserTitle;
    };

    const Case cases[] {
        { false, 1, "Import Samples", Opens::chooser, "Import Multiple Samples..." },
        { false, 2, "Import Multisample Patch (MSPr)", Opens::chooser, "Import Multi Sample Patch..." },
        { false, 3, "Install Multisample Instrument (owmsc)", Opens::chooser, "Import Multi Sample Container..." },
        { true, 1, "Save", Opens::overwriteQuestion, "" },
        { true, 2, "Save As", Opens::savePatchPopUp, "" },
    };

    for (auto* component : editor->importHooks.pages)
    {
        auto* page = dynamic_cast<SamplerUIBase*> (component);
        ASSERT_NE (page, nullptr);

        for (const auto& c : cases)
        {
            SCOPED_TRACE ((page->getName() + ": " + c.item).toStdString());
            const auto menu = c.saveMenu ? page->buildSaveMenu() : SamplerUIBase::buildImportMenu();
            bool offered = false;

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                offered |= it.getItem().itemID == c.itemId && it.getItem().text == c.item && it.getItem().isEnabled;

            EXPECT_TRUE (offered);

            if (c.saveMenu)
                page->saveMenuChosen (c.itemId);
            else
                page->importMenuChosen (c.itemId);

            auto& question = editor->getOverwriteDialog();
            auto& savePopUp = editor->getSavePatchDialog();
            const auto* modal = juce::Component::getCurrentlyModalComponent();
            // The chooser is recognised by the name of its modal component. For the save items the
            // expected name is empty, which holds when nothing is modal.
            EXPECT_EQ (modal != nullptr ? modal->getName() : juce::String(), c.chooserTitle);
            EXPECT_EQ (question.isVisible(), c.opens == Opens::overwriteQuestion);
            EXPECT_EQ (savePopUp.isVisible(), c.opens == Opens::savePatchPopUp);

            if (c.opens == Opens::savePatchPopUp)
                EXPECT_EQ (savePopUp.slotIndex, 1);

            // Puts the editor back to nothing open, so that the next item's checks cannot pass or
            // fail on a leftover dialog. The short loop run lets pending close messages through.
            editor->activeFileChooser.reset();
            question.setVisible (false);
            savePopUp.setVisible (false);
            pyx::test::runMessageLoopFor (20);
        }
    }
}

// Four samples dropped on the key-zone page and mapped are sorted by root key
// a little later, through the pages' timers: on every page the highlighted
// row is then the zone its knobs edit, and the velocity page's keyboard
// shows that row's keys.
TEST_F (PyxEditorMultiSamplerTest, AfterTheSortOfADropEveryPageEditsTheZoneItHighlights)
{
    // The names give root keys 60, 36, 72 and 48, deliberately out of order; sorted, the rows read
    // 36, 48, 60, 72.
    const char* const dropped[] { "SoftPluck_C3.wav", "SubBass_C1.wav", "Lead_C4.wav", "Pad_C2.wav" };
    juce::StringArray paths;

    for (const auto* name : dropped)
        paths.add (pyx::test::writeMonoFile (folder.getChildFile (name), std::vector<float> (512, 0.2f)).getFullPathName());

    auto* editButton = pyx::test::findNamed<juce::Button> (*editor, "samplerOpenEditorButton");
    ASSERT_NE (editButton, nullptr);
    editButton->setToggleState (true, juce::sendNotificationSync);
    auto& keyPage = *dynamic_cast<SamplerUIBase*> (editor->importHooks.pages[EditorImportHooks::keyMapper]);
    ASSERT_TRUE (keyPage.isVisible());
    keyPage.setBounds (300, 300, 200, 200);
    editor->filesDropped (paths, 400, 400);

    auto& importDialog = editor->getImportSamplesDialog();
    ASSERT_TRUE (importDialog.isVisible());
    importDialog.accepted = false;
    editor->changeListenerCallback (&importDialog);
    editor->getMapAroundDialog().mapAroundButton.triggerClick();

    auto& slot = processor->synth.samplerSlots[0];
    const auto rootOfRow = [this] (int row) { return keyPageSource().getZoneRootKey (row); };
    // Rows 0 and 3 would hold 60 and 48 in dropped order, so 36 and 72 there can only be seen
    // after the sort. The count comes first, so rows are read only once four zones are loaded.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return slot.getNumLoadedZones() == 4 && rootOfRow (0) == 36 && rootOfRow (3) == 72; }))
        << "sorted by root key";
    // The sort shows in the data source before the pages have necessarily followed it. The extra
    // time lets their timers refresh tables, knobs and keyboards.
    pyx::test::runMessageLoopFor (300);

    for (auto* component : editor->importHooks.pages)
    {
        auto& page = *dynamic_cast<SamplerUIBase*> (component);
        SCOPED_TRACE (page.getName().toStdString());
        auto& source = *page.dataSources[0];
        const auto highlighted = page.zoneTables[0]->getList().getSelectedRows();
        ASSERT_EQ (highlighted.size(), 1);
        const auto row = highlighted[0];
        // A row is a position in the sorted table and a zone is an index into the slot's
        // parameters. The two can differ after a sort, so the row must be translated before it is
        // used on the processor.
        const auto zone = source.getZoneOfRow (row);
        // Fetched from the processor rather than from the page, so the page's knob binding is
        // compared with an independent source.
        auto& zoneParameters = processor->samplerOscData[0].getZoneParameters (zone);

        auto* rootCell = dynamic_cast<EditableCellComponent*> (
            page.zoneTables[0]->getList().getCellComponent (PyxMultisamplerTableModel::rootKeyColumn, row));
        // A table has cell components only for rows it is displaying, so the result can be null.
        ASSERT_NE (rootCell, nullptr);
        EXPECT_EQ (rootCell->getText(), getNoteName (source.getZoneRootKey (row))) << "the table shows the sorted rows";
        EXPECT_EQ (page.currentZone, zone);
        EXPECT_EQ (page.getZoneParameter (SamplerUIBase::octave), zoneParameters.mixer.MSoctave);
        EXPECT_TRUE (page.fileNameLabel.getText().contains (source.getZoneSampleName (row))) << page.fileNameLabel.getText();

        const auto& keyboard = *page.keyRangeKeyboards[0];
        EXPECT_EQ (keyboard.getLowKey(), source.getZoneLowKey (row));
        EXPECT_EQ (keyboard.getHighKey(), source.getZoneHighKey (row));
    }

    // A knob moved on the page shown edits the zone it highlights.
    const auto row = keyPage.zoneTables[0]->getList().getSelectedRows()[0];
    auto& highlightedZone = keyPageSource().getRowZoneParameters (row);
    // Synchronous, so the knob's new value has reached the zone's parameter when the next line
    // reads it.
    keyPage.octaveKnob.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ ((int) highlightedZone.mixer.MSoctave->getRealValue(), 2);
}
