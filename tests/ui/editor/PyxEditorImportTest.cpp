/*
 * Follows sample, patch, container and wavetable files from a drop, a browser or a menu into a
 * slot of the synth. The tests call the editor's handlers directly and then read the synth's file
 * names, its loaded zones and the files on disk. Dialogs are answered by filling in their fields
 * and sending the change callback, or are replaced through importHooks; warning boxes end up in a
 * list. A slot's file name is set within the call, but its zones arrive later, so zone counts are
 * waited for with the message loop running.
 */
#include "ui/editor/PyxEditor.h"

#include "samples/patches/MultiSamplePatchSaving.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"
#include "ui/editor/import/SlotMenuBuilder.h"

#include <gtest/gtest.h>

namespace
{
using Dialog = EditorImportHooks::Dialog;

class PyxEditorImportTest : public ::testing::Test
{
protected:
    // Members are built in the order of declaration, and the editor takes the processor, so the
    // processor must stand before it.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    std::unique_ptr<PyxEditor> editor = std::make_unique<PyxEditor> (*processor);
    juce::File folder = pyx::test::makeTestFolder ("editor-import");

    // The warning boxes posted, as "title: message".
    juce::StringArray warnings;

    PyxEditorImportTest()
    {
        // Takes the place of the message box, so a test can count the warnings and read their text
        // without anyone closing a window.
        editor->postWarning = [this] (const juce::String& title, const juce::String& message)
        { warnings.add (title + ": " + message); };
    }

    // Creates the parent folders first, so a test can name a path several levels deep. A default
    // juce::File as base means the test folder. The file holds 1024 samples of constant level;
    // tests that need to tell two files apart by size write a longer one themselves.
    juce::File wav (const juce::String& relativePath, const juce::File& base = {})
    {
        const auto file = (base == juce::File() ? folder : base).getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        return pyx::test::writeMonoFile (file, std::vector<float> (1024, 0.1f));
    }

    PyxMultiSamplerOscData& slot (int index) { return processor->synth.samplerSlots[(size_t) index]; }

    // Runs the message loop until the slot holds exactly this many loaded zones. The result tells
    // whether that happened, so callers must check it.
    bool waitForZones (int index, int zones)
    {
        return pyx::test::runMessageLoopUntil ([this, index, zones] { return slot (index).getNumLoadedZones() == zones; });
    }

    // Writes one file for each name, loads them together and waits until the slot has a zone for
    // each. ASSERT_TRUE needs a void function, and a failure ends only this helper, not the test
    // that called it.
    void fillSlot (int index, std::initializer_list<juce::String> names)
    {
        juce::StringArray files;

        for (const auto& name : names)
            files.add (wav ("sources/" + name).getFullPathName());

        processor->synth.loadMultiSampleFiles (index, files, true);
        ASSERT_TRUE (waitForZones (index, (int) names.size()));
    }

    // Shows the first sampler panel and gives it fixed bounds from 10 to 110 on both axes, so that
    // the drop point (20, 20) lies inside it whatever the editor's own layout is.
    void dropOnSampler (const juce::StringArray& files)
    {
        auto* samplerArea = editor->samplers.panels.getFirst();
        samplerArea->setVisible (true);
        samplerArea->setBounds (10, 10, 100, 100);
        editor->filesDropped (files, 20, 20);
    }

    // Fills in what a user would choose. Nothing is copied until the test also passes the dialog
    // to changeListenerCallback, as the dialog's own change message would.
    static void answer (PyxCopySamplesPopUp& dialog, const juce::File& chosen)
    {
        dialog.accepted = true;
        dialog.chosenFolder = chosen.getFullPathName();
    }
};

TEST_F (PyxEditorImportTest, AWavDroppedOnAnEmptySlotIsCopiedIntoTheChosenFolderAndLoads)
{
    editor->importHooks.showMultiSampleDialog = {}; // the copy pop-up's way, without the pages' import dialog
    // The upper-case extension is deliberate: the drop must take it for a sample all the same.
    const auto sample = wav ("outside/Drop_C4.WAV");
    dropOnSampler ({ sample.getFullPathName() });

    auto& dialog = editor->copySampleDialog;
    ASSERT_TRUE (dialog.isVisible());
    EXPECT_EQ (dialog.sourceFile, sample.getFullPathName());
    // The source folder is remembered at the drop, before the dialog is answered.
    EXPECT_EQ (editor->lastMultiSampleFolder, sample.getParentDirectory());

    const auto imported = getUserSamplerOscFolder().getChildFile ("Imported");
    imported.createDirectory();
    answer (dialog, imported);
    // The copy is made and the slot's file name set within this call, so only the zones have to be
    // waited for below.
    editor->changeListenerCallback (&dialog);

    const auto copy = imported.getChildFile ("Drop_C4.WAV");
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_TRUE (copy.existsAsFile());
    EXPECT_EQ (processor->synth.samplerOscFiles[0], copy.getFullPathName());
    ASSERT_TRUE (waitForZones (0, 1));
    // samplerOscFiles only shows that the name was stored; the table tells which file the loaded
    // zone really came from.
    EXPECT_TRUE (slot (0).zones[0]->getTable()->servesRequestFor (copy));

    // A sample of the user's own folders loads at once, without the dialog.
    const auto own = wav ("Own_C3.wav", getUserSamplerOscFolder().getChildFile ("Mine"));
    // Hidden by hand, so that a visible dialog after the import could only have been opened by
    // that import.
    editor->copySampleDialog.setVisible (false);
    editor->importSamplerFile (1, own);
    EXPECT_FALSE (editor->copySampleDialog.isVisible());
    EXPECT_EQ (processor->synth.samplerOscFiles[1], own.getFullPathName());
}

// The multisample pages invite drops on their zone tables: a drop anywhere on
// a page that shows counts as one on the sampler; elsewhere it does nothing.
TEST_F (PyxEditorImportTest, ADropOnAShownMultisamplePageReachesTheSampler)
{
    editor->importHooks.showMultiSampleDialog = {};
    editor->samplers.panels.getFirst()->setVisible (true);
    editor->samplers.panels.getFirst()->setBounds (10, 10, 100, 100);
    auto* page = editor->importHooks.pages[EditorImportHooks::sampleEditor];
    ASSERT_NE (page, nullptr);
    page->setBounds (200, 200, 300, 300);
    const auto sample = wav ("outside/Page_C4.wav");

    // The point lies in the page's rectangle, 200 to 500, and outside the sampler's, 10 to 110.
    // The same drop is made twice and only the page's visibility differs.
    editor->filesDropped ({ sample.getFullPathName() }, 250, 250);
    EXPECT_FALSE (editor->copySampleDialog.isVisible()) << "no page shows";

    editor->showMultisamplePage (EditorImportHooks::sampleEditor);
    // Set again, so that the drop point lies inside the page whatever bounds showing it has given.
    page->setBounds (200, 200, 300, 300);
    editor->filesDropped ({ sample.getFullPathName() }, 250, 250);
    EXPECT_TRUE (editor->copySampleDialog.isVisible());
    EXPECT_EQ (editor->copySampleDialog.sourceFile, sample.getFullPathName());
}

// A patch is a patch in any letter case: it loads as one, never through the
// sample copy dialog.
TEST_F (PyxEditorImportTest, APatchInAnyLetterCaseLoadsAsAPatch)
{
    editor->importHooks.showMultiSampleDialog = {}; // the copy pop-up's way, without the pages' import dialog

    for (const auto* name : { "x.MSPr", "y.mspr" })
    {
        const auto patch = folder.getChildFile (name);
        // An empty root element is enough for a patch. It has no zones, so the slot must end with
        // none loaded.
        ASSERT_TRUE (patch.replaceWithText ("<PYXv2MultiSamplePatch/>"));
        editor->copySampleDialog.setVisible (false);
        editor->importSamplerFile (0, patch);
        EXPECT_FALSE (editor->copySampleDialog.isVisible()) << name;
        EXPECT_EQ (slot (0).getNumLoadedZones(), 0) << name;
    }
}

TEST_F (PyxEditorImportTest, APatchMissingASampleNamesItAndLeavesOneLibraryCopy)
{
    MultiSamplePatchRecord patch;
    patch.name = "Keys";
    patch.zones = { pyx::test::patchZone (wav ("Keys/Here_C4.wav"), 21, 64, 72),
                    pyx::test::patchZone (wav ("Keys/Gone_C3.wav"), 65, 108, 60) };
    patch.parameterSets.resize (2);
    // The chained assignments give a zone and its parameter set the same id, so each zone refers
    // to a set of its own.
    patch.zones[0].parameterSetId = patch.parameterSets[0].id = "0";
    patch.zones[1].parameterSetId = patch.parameterSets[1].id = "1";
    const auto patchFile = folder.getChildFile ("Keys.MSPr");
    // The path is given without an extension; saving adds .MSPr, which is why patchFile can be
    // named beforehand.
    ASSERT_TRUE (saveMultiSamplePatchFile (patch, folder.getChildFile ("Keys").getFullPathName(), false, false));
    // Deleted only after saving, so the patch still names a file that is gone.
    ASSERT_TRUE (folder.getChildFile ("Keys/Gone_C3.wav").deleteFile());

    editor->loadSamplerSlotFile (0, patchFile.getFullPathName(), false);

    // One warning must name both the lost sample and the patch, and leave out the sample that was
    // found. The import goes on with the rest: 2 zones less 1 missing leaves 1 to wait for.
    ASSERT_EQ (warnings.size(), 1);
    EXPECT_TRUE (warnings[0].startsWith ("Missing Samples: "));
    EXPECT_TRUE (warnings[0].contains ("Gone_C3.wav") && warnings[0].contains ("Keys.MSPr")) << warnings[0];
    EXPECT_FALSE (warnings[0].contains ("Here_C4.wav"));
    EXPECT_TRUE (waitForZones (0, 1));
    EXPECT_TRUE (PyxSynth::getImportedMultiFolder().getChildFile ("Keys.MSPr").existsAsFile());

    // Imported again with the sample back: still one library file of that name, nothing to report.
    wav ("Keys/Gone_C3.wav");
    editor->loadSamplerSlotFile (1, patchFile.getFullPathName(), false);
    // The one warning is still that of the first import.
    EXPECT_EQ (warnings.size(), 1);
    // The wildcard would also catch a second copy under a numbered name, which a check for
    // Keys.MSPr alone would miss.
    EXPECT_EQ (PyxSynth::getImportedMultiFolder().getNumberOfChildFiles (juce::File::findFiles, "Keys*"), 1);
}

// A collected patch is read with the samples beside it, and its library copy
// names them; a patch none of whose samples is found leaves the library copy
// of its name as it was.
TEST_F (PyxEditorImportTest, ACollectedPatchImportsWithTheSamplesBesideIt)
{
    MultiSamplePatchRecord patch;
    patch.zones = { pyx::test::patchZone (wav ("Choir/Low_C3.wav"), 0, 59, 60),
                    pyx::test::patchZone (wav ("Choir/High_C5.wav"), 60, 127, 84) };
    const auto library = PyxSynth::getImportedMultiFolder();
    const auto libraryCopy = library.getChildFile ("Choir.MSPr");
    const auto collected = folder.getChildFile ("out/Choir.MSPr");
    // With the third argument true the samples are copied as well: the path out/Choir/Choir
    // becomes the patch out/Choir.MSPr, with the copies beside it in out/Choir.samples.
    ASSERT_TRUE (saveMultiSamplePatchFile (patch, folder.getChildFile ("out/Choir/Choir").getFullPathName(), true, false));
    ASSERT_TRUE (collected.existsAsFile());

    editor->loadSamplerSlotFile (0, collected.getFullPathName(), false);
    EXPECT_TRUE (warnings.isEmpty()) << warnings.joinIntoString ("\n");
    EXPECT_TRUE (waitForZones (0, 2));
    const auto copy = readMultiSamplePatchFile (libraryCopy.getFullPathName(), false);
    // Without this stop an empty zone list would skip the loop below and the test would pass
    // having checked no path.
    ASSERT_EQ (copy.zones.size(), 2u);

    for (const auto& zone : copy.zones)
        EXPECT_TRUE (juce::File (zone.path).isAChildOf (folder.getChildFile ("out/Choir.samples"))) << zone.path;

    // The first import wrote this text. The collected samples are deleted next, so the second
    // import finds none of them; it must give a single warning and leave the library copy as it
    // is.
    const auto before = libraryCopy.loadFileAsString();
    ASSERT_TRUE (folder.getChildFile ("out/Choir.samples").deleteRecursively());
    editor->loadSamplerSlotFile (1, collected.getFullPathName(), false);
    EXPECT_EQ (warnings.size(), 1);
    EXPECT_EQ (libraryCopy.loadFileAsString(), before);
}

// A patch chosen in the table browser is imported with its library copy; one
// chosen from the library itself is its own copy and is left as it is, even
// while one of its samples cannot be found.
TEST_F (PyxEditorImportTest, APatchChosenInTheBrowserLeavesALibraryCopyUnlessItIsOne)
{
    // The samples are written below the test folder wherever the patch itself goes, so a patch in
    // the library can lose a sample without anything else in the library changing.
    const auto writePatch = [this] (const juce::File& folderOfPatch, const juce::String& name)
    {
        MultiSamplePatchRecord patch;
        patch.zones = { pyx::test::patchZone (wav (name + "/One_C4.wav"), 21, 64, 72),
                        pyx::test::patchZone (wav (name + "/Two_C3.wav"), 65, 108, 60) };
        patch.parameterSets.resize (2);
        patch.zones[0].parameterSetId = patch.parameterSets[0].id = "0";
        patch.zones[1].parameterSetId = patch.parameterSets[1].id = "1";
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a lambda that returns a file.
        EXPECT_TRUE (saveMultiSamplePatchFile (patch, folderOfPatch.getChildFile (name).getFullPathName(), false, false));
        return folderOfPatch.getChildFile (name + ".MSPr");
    };
    const auto library = PyxSynth::getImportedMultiFolder();
    library.createDirectory();

    const auto chosen = writePatch (folder, "Strings");
    // The browser's slots count the main oscillators first, so numMainOscillators is sampler slot
    // 0 and one more is sampler slot 1.
    editor->tableFileChosen (PyxAudioProcessor::numMainOscillators, chosen);
    EXPECT_TRUE (waitForZones (0, 2));
    EXPECT_TRUE (library.getChildFile ("Strings.MSPr").existsAsFile());

    const auto own = writePatch (library, "Pads");
    ASSERT_TRUE (folder.getChildFile ("Pads/Two_C3.wav").deleteFile());
    // One of the two samples is gone by now, so an import that wrote the patch anew from what it
    // found would change this text.
    const auto before = own.loadFileAsString();
    editor->tableFileChosen (PyxAudioProcessor::numMainOscillators + 1, own);
    EXPECT_TRUE (waitForZones (1, 1));
    EXPECT_EQ (own.loadFileAsString(), before);
}

TEST_F (PyxEditorImportTest, SeveralDroppedFilesKeepTheSamplesAndTheImportDialogCopiesThem)
{
    juce::Array<EditorImportHooks::DialogRequest> requests;
    int mappingDialogs = 0;
    // Both hooks only record that they were called. The test then plays the user's part itself
    // with multiSampleDialogConfirmed.
    editor->importHooks.showMultiSampleDialog = [&] (Dialog, const EditorImportHooks::DialogRequest& r) { requests.add (r); };
    editor->importHooks.showMapAroundDialog = [&] { ++mappingDialogs; };

    const juce::StringArray dropped { wav ("a.WAV").getFullPathName(), wav ("b.aiff").getFullPathName(),
                                      folder.getChildFile ("c.mp3").getFullPathName(),
                                      folder.getChildFile ("d.txt").getFullPathName(),
                                      folder.getChildFile ("missing.wav").getFullPathName() };
    editor->importDroppedSamples (dropped);

    // The files are chosen by extension and not by whether they exist: c.mp3 and d.txt go, while
    // missing.wav stays although it was never written. It is needed below as the copy that fails.
    EXPECT_EQ (editor->pendingSampleFiles, juce::StringArray (dropped[0], dropped[1], dropped[4]));
    ASSERT_EQ (requests.size(), 1);
    EXPECT_FALSE (requests[0].singleFileMode);
    EXPECT_EQ (requests[0].files.size(), 3);

    const auto target = folder.getChildFile ("Target");
    target.createDirectory();
    editor->multiSampleDialogConfirmed (Dialog::importSamples, target, true);

    // The file that could not be copied is reported and left out.
    EXPECT_EQ (warnings, juce::StringArray ("Error: Failed to copy file"));
    // From here on the pending list names the copies and no longer the dropped files: 5 dropped, 3
    // kept, 2 copied.
    EXPECT_EQ (editor->pendingSampleFiles,
               juce::StringArray (target.getChildFile ("a.WAV").getFullPathName(), target.getChildFile ("b.aiff").getFullPathName()));
    EXPECT_TRUE (target.getChildFile ("a.WAV").existsAsFile() && target.getChildFile ("b.aiff").existsAsFile());
    // The mapping dialog follows once for the whole batch, even though one of the copies failed.
    EXPECT_EQ (mappingDialogs, 1);
}

TEST_F (PyxEditorImportTest, CopiesIntoAUserFolderNeverReplaceAFileOfThatName)
{
    const auto target = folder.getChildFile ("Target");
    const auto own = wav ("Pad_C3.wav", target);
    // Size tells the two files called Pad_C3.wav apart: 1024 samples in this one, 4096 in the one
    // from outside. An unchanged size shows that the copy did not land on it.
    const auto ownSize = own.getSize();
    ASSERT_TRUE (folder.getChildFile ("outside").createDirectory());
    const auto outside = pyx::test::writeMonoFile (folder.getChildFile ("outside/Pad_C3.wav"), std::vector<float> (4096, 0.3f));
    // Takes the first numbered name, so that the next free one is (3).
    wav ("Pad_C3 (2).wav", target);

    // Several samples: the copy takes the next free numbered name.
    editor->importHooks.showMapAroundDialog = [] {};
    editor->copyFilesWithReport ({ outside }, target, true);
    const auto numbered = target.getChildFile ("Pad_C3 (3).wav");
    EXPECT_EQ (editor->pendingSampleFiles, juce::StringArray (numbered.getFullPathName()));
    EXPECT_EQ (numbered.getSize(), outside.getSize());
    EXPECT_EQ (own.getSize(), ownSize);

    // One sample for a slot, and a file already in the folder, which is its own copy.
    editor->copyFileToSlot (true, 1, outside, target);
    // The names (2) and (3) are both taken by now, which makes this copy (4).
    EXPECT_EQ (processor->synth.samplerOscFiles[1], target.getChildFile ("Pad_C3 (4).wav").getFullPathName());
    editor->copyFileToSlot (true, 2, own, target);
    EXPECT_EQ (processor->synth.samplerOscFiles[2], own.getFullPathName());
    EXPECT_EQ (own.getSize(), ownSize);
    // The four are Pad_C3.wav and the numbered (2), (3) and (4); loading the file that was already
    // there added no fifth.
    EXPECT_EQ (target.getNumberOfChildFiles (juce::File::findFiles), 4);
    EXPECT_TRUE (warnings.isEmpty());
}

TEST_F (PyxEditorImportTest, WithoutTheImportDialogDroppedSamplesJoinTheSlotAtTheirRootKeysAndOtherFilesChangeNothing)
{
    editor->importHooks.showMultiSampleDialog = {}; // the copy pop-up's way, without the pages' import dialog
    processor->synth.loadSamplerFile (0, wav ("Bell_C5.wav").getFullPathName());
    ASSERT_TRUE (waitForZones (0, 1));
    // Neither extension counts as a sample, so the drop must leave the slot's file name and its
    // single zone alone.
    editor->importDroppedSamples ({ folder.getChildFile ("notes.txt").getFullPathName(),
                                    folder.getChildFile ("song.mp3").getFullPathName() });
    EXPECT_EQ (processor->synth.samplerOscFiles[0], folder.getChildFile ("Bell_C5.wav").getFullPathName());
    EXPECT_EQ (slot (0).getNumLoadedZones(), 1);

    editor->importDroppedSamples ({ wav ("Harp_C3.wav").getFullPathName(), wav ("Harp_C4.wav").getFullPathName() });
    // One zone was there and two are added, 1 + 2 = 3: the dropped samples join the slot's own and
    // do not replace them.
    EXPECT_TRUE (waitForZones (0, 3));
}

TEST_F (PyxEditorImportTest, CollectingASlotCopiesItsSamplesIntoTheFolderAndLeavesNoTemporaryPatch)
{
    fillSlot (0, { "Strings_C3.wav", "Strings_C4.wav" });
    const auto strings = getUserSamplerOscFolder().getChildFile ("Imported/Strings");
    strings.createDirectory();

    editor->multiSampleDialogConfirmed (Dialog::collectSamples, strings, true);

    // Read without running the message loop, as the collecting is complete when the call returns.
    EXPECT_TRUE (strings.getChildFile ("Strings_C3.wav").existsAsFile());
    EXPECT_TRUE (strings.getChildFile ("Strings_C4.wav").existsAsFile());
    // The temporary patch is named after the folder, Strings, with TempFile added, and must be
    // gone again by now.
    EXPECT_FALSE (strings.getChildFile ("StringsTempFile.MSPr").exists());
}

TEST_F (PyxEditorImportTest, AWavetableOfTheUserFoldersLoadsAtOnceAndAnOtherGoesThroughTheCopyDialog)
{
    const auto own = wav ("Mine/Own.wav", getUserMainOscFolder());
    editor->wavetableFileChosen (1, own);
    EXPECT_EQ (processor->synth.mainOscFiles[1], own.getFullPathName());
    EXPECT_FALSE (editor->copyWavetableDialog.isVisible());
    // The folder is remembered on both ways, for a file that loads at once and for one that still
    // waits for the dialog.
    EXPECT_EQ (editor->lastWavetableFolder, own.getParentDirectory());

    const auto outside = wav ("tables/Far.wav");
    editor->wavetableFileChosen (2, outside);
    EXPECT_TRUE (editor->copyWavetableDialog.isVisible());
    // The chosen file is held here while the dialog is open; the slot gets it only when the change
    // callback brings the answer.
    EXPECT_EQ (editor->pendingWavetableFile, outside);
    EXPECT_EQ (editor->lastWavetableFolder, outside.getParentDirectory());

    answer (editor->copyWavetableDialog, own.getParentDirectory());
    editor->changeListenerCallback (&editor->copyWavetableDialog);
    // The answer carries no more than a folder, so the editor must have kept slot 2 from the
    // moment the file was chosen. The slot then names the copy and not the file outside.
    EXPECT_EQ (processor->synth.mainOscFiles[2], own.getParentDirectory().getChildFile ("Far.wav").getFullPathName());
}

TEST_F (PyxEditorImportTest, OpeningTheMultisampleEditorCarriesTheVisiblePagesSelectionToAllPages)
{
    // Plain components take the place of the real pages, and the test keeps a selection for each
    // of them. The two hooks below read and write these by page number, so the test sees what the
    // editor carries over.
    std::array<juce::Component, EditorImportHooks::numPages> pages;
    std::array<juce::SparseSet<int>, EditorImportHooks::numPages> selections;

    for (size_t p = 0; p < pages.size(); ++p)
    {
        editor->addChildComponent (pages[p]);
        editor->importHooks.pages[p] = &pages[p];
    }

    pages[EditorImportHooks::velocityMapper].setVisible (true);
    // The end of a juce::Range is excluded, so this selects rows 3 and 4, which gives the size of
    // 2 checked below.
    selections[EditorImportHooks::velocityMapper].addRange ({ 3, 5 });
    editor->importHooks.getSelectedRows = [&] (int p) { return selections[(size_t) p]; };
    editor->importHooks.setSelectedRows = [&] (int p, const juce::SparseSet<int>& rows) { selections[(size_t) p] = rows; };

    editor->showMultiSampleEditor (true);

    for (size_t p = 0; p < pages.size(); ++p)
    {
        EXPECT_EQ (selections[p], selections[EditorImportHooks::velocityMapper]) << p;
        // Only the key mapper shows afterwards: the velocity mapper, whose selection was taken,
        // must have been hidden in the same step.
        EXPECT_EQ (pages[p].isVisible(), p == EditorImportHooks::keyMapper) << p;
    }

    EXPECT_EQ (editor->pageSelection.size(), 2);
    editor->hideAllPopups();
    EXPECT_FALSE (pages[EditorImportHooks::keyMapper].isVisible());

    for (auto& page : pages)
        editor->removeChildComponent (&page);
}

TEST_F (PyxEditorImportTest, TheSelectedSamplerSlotIsTheToggleThatIsOn)
{
    for (int k = 0; k < PyxAudioProcessor::numSamplerSlots; ++k)
    {
        // The toggle of the pass before is not switched off here. The answer must be k all the
        // same, so turning one on has to end the choice of the last.
        editor->samplers.buttons[k]->setToggleState (true, juce::sendNotification);
        EXPECT_EQ (editor->getSelectedSamplerOsc(), k);
    }

    // Switched off without a notification, so no listener reacts to it; with no toggle on, the
    // answer is -1.
    for (auto* button : editor->samplers.buttons)
        button->setToggleState (false, juce::dontSendNotification);

    EXPECT_EQ (editor->getSelectedSamplerOsc(), -1);
}

//==============================================================================
struct MenuState
{
    int id;
    bool enabled;
};

// The iterator's second argument makes it descend into sub-menus, so their items are counted too.
// Entries with id 0, such as separators, cannot be chosen and are left out.
std::vector<MenuState> statesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuState> states;

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (const auto& item = it.getItem(); item.itemID != 0)
            states.push_back ({ item.itemID, item.isEnabled });

    return states;
}

bool isEnabled (const juce::PopupMenu& menu, int id)
{
    for (const auto& state : statesOf (menu))
        if (state.id == id)
            return state.enabled;

    // A missing item is reported as a failure of its own. Returning false alone would let a check
    // for a disabled item pass when the item is not in the menu.
    ADD_FAILURE() << "no item " << id;
    return false;
}

TEST_F (PyxEditorImportTest, SamplerMenuItemsFollowTheSlotsZones)
{
    // An empty slot 0: no copies, remove and import on, the multisample items off.
    const auto empty = editor->buildSlotMenu (0, true);
    const std::vector<std::pair<int, bool>> emptyStates { { 1, false }, { 2, false }, { 3, false }, { 4, true }, { 5, true },
                                                          { 6, false }, { 7, true },  { 8, false }, { 9, true }, { 10, false } };

    for (const auto& [id, enabled] : emptyStates)
        EXPECT_EQ (isEnabled (empty, id), enabled) << id;

    // Slot 1 with three zones.
    fillSlot (1, { "Pad_C3.wav", "Pad_C4.wav", "Pad_C5.wav" });
    const auto full = editor->buildSlotMenu (1, true);
    // Three zones turn the picture round: 1, 3, 6, 8 and 10 go on, 4 and 5 go off, and 2 stays
    // off.
    const std::vector<std::pair<int, bool>> fullStates { { 1, true }, { 2, false }, { 3, true }, { 4, false }, { 5, false },
                                                         { 6, true }, { 8, true }, { 10, true } };

    for (const auto& [id, enabled] : fullStates)
        EXPECT_EQ (isEnabled (full, id), enabled) << id;

    // Main oscillator 1 follows sampler slot 1's zone count for reset and import.
    const auto osc = editor->buildSlotMenu (1, false);
    EXPECT_FALSE (isEnabled (osc, 4));
    EXPECT_FALSE (isEnabled (osc, 5));
    EXPECT_TRUE (isEnabled (osc, 1) && ! isEnabled (osc, 2) && isEnabled (osc, 3));

    // Remove sample leaves the slot with one empty zone.
    editor->samplerMenuItemChosen (SlotMenuBuilder::removeOrReset, 1);
    // Read straight after the choice, since the removal takes effect within the call.
    EXPECT_EQ (slot (1).getNumLoadedZones(), 0);
}

TEST_F (PyxEditorImportTest, TheFmFilterSubMenuTicksTheChoiceAndSetsItInOneGesture)
{
    // These are the plain items 1 to 5. Four filter choices would make it more, so this
    // oscillator's menu has no filter sub-menu, unlike that of oscillator 0 below.
    EXPECT_EQ (statesOf (editor->buildSlotMenu (2, false)).size(), 5u);

    auto* fmFilter = processor->mainOscParameters[0].fmFilter;
    // A host value runs from 0 to 1, so the real value 2 is converted first. Counted from 0 it is
    // the third choice, 2.5k.
    fmFilter->setValueNotifyingHost (fmFilter->realToNormalised (2.0f));

    const auto menu = editor->buildSlotMenu (0, false);

    juce::StringArray ticked, choices;

    // The filter choices sit in a sub-menu, so the iterator has to descend; ids from fmFilterFirst
    // upwards tell them from the slot's other items.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID >= SlotMenuBuilder::fmFilterFirst)
        {
            choices.add (it.getItem().text);

            if (it.getItem().isTicked)
                ticked.add (it.getItem().text);
        }

    EXPECT_EQ (choices, juce::StringArray ("Off", "1k", "2.5k", "5k"));
    EXPECT_EQ (ticked, juce::StringArray ("2.5k"));

    // Checks the order of the calls as well as their number. gestures is 1 only between the start
    // and the end of a gesture; a value change there adds 1, any other adds 100. A total of 1
    // therefore means one change inside the gesture, while one made before or after it would give
    // 100.
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { values += gestures == 1 ? 1 : 100; }
        void parameterGestureChanged (int, bool starting) override { gestures += starting ? 1 : -1; ++edges; }
        int gestures = 0, edges = 0, values = 0;
    } counter;

    auto* second = processor->mainOscParameters[1].fmFilter;
    second->addListener (&counter);
    // An offset of 3 is the fourth choice, 5k, which makes the parameter's integer value 3. The
    // last argument is the oscillator.
    editor->oscMenuItemChosen (SlotMenuBuilder::fmFilterFirst + 3, 1);
    // The parameter outlives the counter, which is local to this test, so it must not keep a
    // pointer to it.
    second->removeListener (&counter);

    EXPECT_EQ (second->getIntegerValue(), 3);
    // One start and one end; a second gesture would make it 4.
    EXPECT_EQ (counter.edges, 2);
    EXPECT_EQ (counter.values, 1); // the one change, inside the gesture
}

//==============================================================================
TEST_F (PyxEditorImportTest, AnExportedSlotInstallsIntoTheLibraryAndLoadsIntoTheSelectedSlot)
{
    fillSlot (0, { "Piano_C3.wav", "Piano_C4.wav" });
    const auto exports = folder.getChildFile ("exports");
    exports.createDirectory();
    const auto container = exports.getChildFile ("Keys.owmsc");

    // Both leave the message thread at once and finish there later.
    editor->writeMultiSampleContainer (0, container);
    // lastMultiSampleFolder changes only when the writing is done. Its old value right after the
    // call shows that the work is still going on, and the new one below is the sign that it has
    // ended.
    EXPECT_NE (editor->lastMultiSampleFolder, container);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor->lastMultiSampleFolder == container; }));
    ASSERT_TRUE (container.existsAsFile());
    // Folders are counted as well as files, so a temporary left beside the container would make
    // this 2.
    EXPECT_EQ (exports.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // The install call takes no slot: it loads into the one whose toggle is on, so this must come
    // before it.
    editor->samplers.buttons[2]->setToggleState (true, juce::sendNotification);
    editor->installMultiSampleContainer (container.getFullPathName());
    EXPECT_NE (editor->lastMultiSampleFolder, exports);
    // After an export this holds the container file itself, after an install the folder in which
    // the container lies, so the two waits compare with different values.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor->lastMultiSampleFolder == exports; }));

    const auto library = PyxSynth::getImportedMultiFolder();
    EXPECT_TRUE (library.getChildFile ("Keys.MSPr").existsAsFile());
    EXPECT_TRUE (library.getChildFile ("Keys.samples/Piano_C3.wav").existsAsFile());
    EXPECT_TRUE (library.getChildFile ("Keys.samples/Piano_C4.wav").existsAsFile());
    // The library name is the container's with its extension cut off before .MSPr is added.
    EXPECT_FALSE (library.getChildFile ("Keys.owmsc.MSPr").exists());
    // The library's patch now names its samples from the shared data folder.
    EXPECT_TRUE (library.getChildFile ("Keys.MSPr").loadFileAsString().contains ("Imported/Multi/Keys.samples/Piano_C3.wav"));
    ASSERT_TRUE (waitForZones (2, 2));
    // Either sample is accepted for the first zone, so the test does not depend on the order in
    // which the zones are loaded.
    EXPECT_TRUE (slot (2).zones[0]->getTable()->servesRequestFor (library.getChildFile ("Keys.samples/Piano_C3.wav"))
                 || slot (2).zones[0]->getTable()->servesRequestFor (library.getChildFile ("Keys.samples/Piano_C4.wav")));
}

TEST_F (PyxEditorImportTest, ARefusedContainerIsReportedAndChangesNoSlot)
{
    const auto container = folder.getChildFile ("Bad.owmsc");
    ASSERT_TRUE (container.replaceWithText ("NOT_A_CONTAINER_AT_ALL"));
    // A copy by value, so the comparison below sees a change in any slot and not only in the one
    // dropped on.
    const auto before = processor->synth.samplerOscFiles;

    dropOnSampler ({ container.getFullPathName() });

    // The refusal arrives later through the message loop. Comparing the slots before the warning
    // is there would prove nothing, as the container might not have been read yet.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! warnings.isEmpty(); }));
    ASSERT_EQ (warnings.size(), 1);
    EXPECT_TRUE (warnings[0].startsWith ("Error: ") && warnings[0].contains ("Bad.owmsc")) << warnings[0];
    EXPECT_EQ (processor->synth.samplerOscFiles, before);
    EXPECT_FALSE (PyxSynth::getImportedMultiFolder().getChildFile ("Bad.MSPr").exists());
}
} // namespace
