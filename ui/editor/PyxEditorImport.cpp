// PyxEditor: getting sample files, wavetables and multisample patches into
// the oscillators and sampler slots, the copy dialogs' answers, the
// multisample editor's zone selection and the user-added folder lists.

#include "ui/editor/PyxEditor.h"

#include "presets/browser/PyxPresetBarComponent.h"
#include "samples/patches/SampleFileCopy.h"

namespace
{

// Zones marked as excluded supply the names. Several zones may share one file, so a name is listed
// once: three excluded zones on the same file give one line in the warning.
juce::StringArray missingSampleNames (const MultiSamplePatchRecord& patch)
{
    juce::StringArray names;

    for (const auto& zone : patch.zones)
        if (zone.excluded)
            names.addIfNotAlreadyThere (juce::File (zone.path).getFileName());

    return names;
}
} // namespace

void PyxEditor::showErrorMessage (const juce::String& message)
{
    postWarning ("Error", message);
}

// Returns at once; the choice arrives later through the callback. The callback gets the editor as
// an argument, so callers capture plain values such as the slot number and never the editor
// itself.
void PyxEditor::launchChooser (const juce::String& title, const juce::File& start, const juce::String& pattern,
                               bool saving, std::function<void (PyxEditor&, const juce::File&)> chosen)
{
    // Kept in a member because the chooser has to outlive this call while its window is open.
    // Opening another one replaces it.
    activeFileChooser = std::make_unique<juce::FileChooser> (title, start, pattern, true, false, this);
    const auto chooserFlags = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                              : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    // The completion runs only while the editor exists, and not for a dismissed chooser.
    activeFileChooser->launchAsync (chooserFlags, [safe = juce::Component::SafePointer<PyxEditor> (this),
                                                   chosen = std::move (chosen)] (const juce::FileChooser& chooser)
    {
        if (const auto file = chooser.getResult(); safe != nullptr && file.getFullPathName().isNotEmpty())
            chosen (*safe, file);
    });
}

void PyxEditor::selectInBrowser (int oscIndex, const juce::File& file)
{
    tablesBrowser->selectTableFile (oscIndex, file.getFullPathName());
}

// The browser counts the main oscillators first and the sampler slots after them, hence the
// offset: with three main oscillators, slot 1 is index 4. The synth takes the plain slot number.
void PyxEditor::loadSampleIntoSlot (int slot, const juce::File& file)
{
    processor.synth.loadSamplerFile (slot, file.getFullPathName());
    selectInBrowser (slot + PyxAudioProcessor::numMainOscillators, file);
}

//==============================================================================
// Patches and samples for a sampler slot.

void PyxEditor::loadSamplerSlotFile (int slot, const juce::String& path, bool samplesNextToPatch)
{
    // The returned record is kept for its zones, which tell describeMissingSamples what is
    // missing. The warning comes last, after the patch has been loaded and the folder lists
    // updated.
    const auto patch = processor.synth.copyPatchToLibrary (path, slot, samplesNextToPatch);

    // An empty path skips the loading and the browser selection, while the folder update and the
    // check for missing samples still run.
    if (path.isNotEmpty())
    {
        processor.synth.loadMultiSamplePatchFile (slot, path);
        selectInBrowser (slot + PyxAudioProcessor::numMainOscillators, juce::File (path));
    }

    updateAdditionalFolders (true);

    if (const auto message = describeMissingSamples (path, patch); message.isNotEmpty())
        postWarning ("Missing Samples", message);
}

// An empty result means that nothing is missing, and the caller then shows no warning.
juce::String PyxEditor::describeMissingSamples (const juce::String& patchPath, const MultiSamplePatchRecord& patch)
{
    const auto missing = missingSampleNames (patch);

    if (missing.isEmpty())
        return {};

    return "\"" + juce::File (patchPath).getFileName() + "\" plays without these samples, which cannot be found:\n"
           + missing.joinIntoString ("\n");
}

// Sorts one file by what it is and where it lies: a patch is loaded as a patch, a sample already
// below the user's sampler folder is played from there, and another sample first raises the
// question of copying it.
void PyxEditor::importSamplerFile (int slot, const juce::File& file)
{
    if (SamplerUIBase::isPatchFile (file.getFullPathName()))
    {
        loadSamplerSlotFile (slot, file.getFullPathName(), false);
        return;
    }

    // isAChildOf also matches files in nested subfolders, so a sample deep inside the user folder
    // is loaded without a dialog.
    if (file.isAChildOf (getUserSamplerOscFolder()))
    {
        loadSampleIntoSlot (slot, file);
        return;
    }

    // Filled in before the dialog opens; multiSampleDialogConfirmed reads singleFile back when the
    // user answers, and clears it once the file has been used.
    dialogRequest.singleFile = file;
    dialogRequest.singleFileMode = true;

    // Without the multisample pages' import dialog, the copy pop-up offers
    // the same copy into a user folder.
    if (importHooks.showMultiSampleDialog)
        showImportDialog (EditorImportHooks::Dialog::importSamples);
    else
        copySampleDialog.show (slot, file.getFullPathName());
}

// Two lists are filled side by side: pendingSampleFiles holds path strings for the synth, while
// dialogRequest.files holds the same files for the dialog and its later answer. An empty argument
// returns before either list is touched.
void PyxEditor::importDroppedSamples (const juce::StringArray& paths)
{
    if (paths.isEmpty())
        return;

    pendingSampleFiles.clear();
    juce::Array<juce::File> files;

    // This is where a mixed drop is filtered: files without a sample extension are left out
    // silently.
    for (const auto& path : paths)
        if (juce::File (path).hasFileExtension (sampleFileExtensions))
        {
            pendingSampleFiles.add (path);
            files.add (juce::File (path));
        }

    dialogRequest.files = files;

    // Without the multisample pages the files are mapped around their root keys at once.
    if (! importHooks.showMultiSampleDialog)
    {
        // With no sample left after filtering, the synth is not called and the slot keeps what it
        // has.
        if (! pendingSampleFiles.isEmpty())
            processor.synth.loadMultiSampleFiles (getSampleEditorSlot(), pendingSampleFiles, true);

        return;
    }

    showMultiSampleEditor (true);
    dialogRequest.singleFileMode = false;
    showImportDialog (EditorImportHooks::Dialog::importSamples);
}

// The slot is noted when the dialog opens, and multiSampleDialogConfirmed works on that number.
// Selecting another sampler while the dialog is open therefore does not redirect the answer.
// Without the hook nothing opens, but the slot is still noted.
void PyxEditor::showImportDialog (EditorImportHooks::Dialog dialog)
{
    dialogSlot = getSampleEditorSlot();

    if (importHooks.showMultiSampleDialog)
        importHooks.showMultiSampleDialog (dialog, dialogRequest);
}

// The sample editor page decides when it exists and can be asked. Otherwise the selected sampler
// button counts, and the -1 for no selection is raised to slot 0, so this branch never gives a
// negative slot.
int PyxEditor::getSampleEditorSlot() const
{
    if (importHooks.getPageSlot && importHooks.pages[EditorImportHooks::sampleEditor] != nullptr)
        return importHooks.getPageSlot (EditorImportHooks::sampleEditor);

    return juce::jmax (0, getSelectedSamplerOsc());
}

// Builds pendingSampleFiles anew from the files that can be used, then opens the map-around dialog
// if that hook is set. With copy false the files stay where they are and folder is not used.
void PyxEditor::copyFilesWithReport (const juce::Array<juce::File>& files, const juce::File& folder, bool copy)
{
    pendingSampleFiles.clear();

    // A file that could not be copied is left out, rather than whatever
    // file of that name the folder may hold.
    for (const auto& file : files)
    {
        const auto target = copy ? pyx::samplefiles::copyIntoFolder (file, folder) : file;

        if (target == juce::File())
            showErrorMessage ("Failed to copy file");
        else
            pendingSampleFiles.add (target.getFullPathName());
    }

    if (importHooks.showMapAroundDialog)
        importHooks.showMapAroundDialog();
}

// Here index is a sampler slot when isSampler is true and a main oscillator otherwise. The copy is
// what gets loaded, not the source, so the slot refers to the file in the chosen folder. If
// copying fails, the slot and the browser selection stay as they were.
void PyxEditor::copyFileToSlot (bool isSampler, int index, const juce::File& source, const juce::File& folder)
{
    const auto target = pyx::samplefiles::copyIntoFolder (source, folder);

    if (target == juce::File())
    {
        showErrorMessage ("Failed to copy file");
        return;
    }

    if (isSampler)
    {
        loadSampleIntoSlot (index, target);
        return;
    }

    processor.synth.setWavetable (index, target.getFullPathName());
    selectInBrowser (index, target);
}

void PyxEditor::saveSlotToTempPatch (int slot, const juce::File& folder)
{
    // The file is named after its folder and lies inside it: for a folder Kit the path is
    // Kit/KitTempFile.MSPr.
    const juce::File patch (folder.getChildFile (folder.getFileName()).getFullPathName() + "TempFile.MSPr");

    if (! processor.synth.saveMultiSamplePatch (slot, patch.getFullPathName(), true, true))
        showErrorMessage ("Failed to copy file");

    // The patch file is temporary and is removed whether or not saving succeeded.
    patch.deleteFile();
}

//==============================================================================
// Wavetables.

void PyxEditor::importWavetableFile (int osc, const juce::File& file)
{
    if (file.isAChildOf (getUserMainOscFolder()))
    {
        processor.synth.setWavetable (osc, file.getFullPathName());
        selectInBrowser (osc, file);
    }
    else
    {
        pendingWavetableOsc = osc;
        pendingWavetableFile = file;
        copyWavetableDialog.show (osc, file.getFullPathName());
    }

    // Remembered in both cases, even if the copy is declined afterwards.
    lastWavetableFolder = file.getParentDirectory();
}

void PyxEditor::wavetableFileChosen (int osc, const juce::File& file)
{
    importWavetableFile (osc, file);
}

void PyxEditor::sampleFileChosen (int slot, const juce::File& file)
{
    importSamplerFile (slot, file);
    lastMultiSampleFolder = file.getParentDirectory();
}

void PyxEditor::importMultiSamplePatchClicked (int slot)
{
    launchChooser ("Import Multi Sample Patch...", lastMultiSampleFolder, "*.MSPr", false,
                   [slot] (PyxEditor& editor, const juce::File& file) { editor.multiSamplePatchChosen (slot, file); });
}

// The patch is already loaded when the dialog opens; confirming it leads to saveSlotToTempPatch
// for the noted slot.
void PyxEditor::multiSamplePatchChosen (int slot, const juce::File& file)
{
    loadSamplerSlotFile (slot, file.getFullPathName(), false);
    lastMultiSampleFolder = file.getParentDirectory();
    dialogRequest.singleFileMode = true;
    showImportDialog (EditorImportHooks::Dialog::collectSamples);
}

//==============================================================================
// The dialogs' answers.

void PyxEditor::copyDialogClosed (PyxCopySamplesPopUp& dialog)
{
    dialog.setVisible (false);

    if (! dialog.accepted)
        return;

    const juce::File folder (dialog.chosenFolder);

    if (&dialog == &copyWavetableDialog)
        copyFileToSlot (false, pendingWavetableOsc, pendingWavetableFile, folder);
    else
        copyFileToSlot (true, dialog.slot, juce::File (dialog.sourceFile), folder);

    // Cleared after use, so that closing the pop-up next time without accepting does not repeat
    // the copy.
    dialog.accepted = false;
}

// For collectSamples the folder is used whatever copy says. For importSamples, copy decides
// between bringing files into the folder and using them where they lie. Another dialog value is
// ignored.
void PyxEditor::multiSampleDialogConfirmed (EditorImportHooks::Dialog dialog, const juce::File& folder, bool copy)
{
    using Dialog = EditorImportHooks::Dialog;
    const int slot = dialogSlot;

    if (dialog == Dialog::collectSamples)
    {
        saveSlotToTempPatch (slot, folder);
        updateAdditionalFolders (true);
        return;
    }

    if (dialog != Dialog::importSamples)
        return;

    auto& request = dialogRequest;

    if (copy)
    {
        // The order of these tests matters. A waiting single file that exists on disk comes first;
        // without one, singleFileMode means the slot's own patch is saved into the folder, and
        // otherwise the dropped list is copied.
        if (request.singleFile.existsAsFile())
        {
            copyFileToSlot (true, slot, request.singleFile, folder);
            request.singleFile = juce::File();
        }
        else if (request.singleFileMode)
            saveSlotToTempPatch (slot, folder);
        else
            copyFilesWithReport (request.files, folder, true);

        updateAdditionalFolders (true);
        return;
    }

    if (request.singleFile.existsAsFile())
    {
        loadSampleIntoSlot (slot, request.singleFile);
        // Emptied after use, because a file left here would be taken ahead of the dropped list at
        // the next confirmation.
        request.singleFile = juce::File();
    }
    else
        copyFilesWithReport (request.files, folder, false);
}

//==============================================================================
// The multisample editor's pages and their zone selection.

int PyxEditor::getSelectedSamplerOsc() const
{
    for (int k = samplers.buttons.size(); --k >= 0;)
        if (samplers.buttons[k]->getToggleState())
            return k;

    return -1;
}

juce::SparseSet<int> PyxEditor::getVisiblePageSelection() const
{
    if (! importHooks.getSelectedRows)
        return {};

    // Used when no page is visible. Otherwise the first visible page in page order supplies the
    // rows, and without the hook the selection is empty.
    int page = EditorImportHooks::rootKeyMapper;

    for (int p = 0; p < EditorImportHooks::numPages; ++p)
        if (importHooks.pages[(size_t) p] != nullptr && importHooks.pages[(size_t) p]->isVisible())
        {
            page = p;
            break;
        }

    return importHooks.getSelectedRows (page);
}

void PyxEditor::setPagesSelection (const juce::SparseSet<int>& rows)
{
    // The hook is called for every page number, without a check that the page exists, so it has to
    // accept numbers of absent pages.
    if (importHooks.setSelectedRows)
        for (int p = 0; p < EditorImportHooks::numPages; ++p)
            importHooks.setSelectedRows (p, rows);
}

void PyxEditor::showMultiSampleEditor (bool show)
{
    // Read before the visibility changes below, because getVisiblePageSelection depends on which
    // page is showing.
    pageSelection = getVisiblePageSelection();
    setPagesSelection (pageSelection);

    auto& pages = importHooks.pages;

    for (auto* hidden : { pages[EditorImportHooks::sampleEditor], pages[EditorImportHooks::velocityMapper],
                          pages[EditorImportHooks::rootKeyMapper] })
        if (hidden != nullptr)
            hidden->setVisible (false);

    if (auto* keyMapper = pages[EditorImportHooks::keyMapper])
    {
        keyMapper->setVisible (show);
        keyMapper->toFront (show);
    }

    // Applied again once the visibility has changed, so the key mapper that comes up has the rows
    // that were selected on the page before it.
    setPagesSelection (pageSelection);
    // Sent without a notification, so setting the button does not trigger its own click handling.
    samplerOpenEditorButton->setToggleState (show, juce::dontSendNotification);
}
