// The editor's multisample pages and their pop-ups: building them, the page
// switches, the slot they show, and what their dialogs' answers do.

#include "ui/editor/PyxEditor.h"

#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

namespace
{
SamplerUIBase* asPage (juce::Component* component)
{
    return dynamic_cast<SamplerUIBase*> (component);
}

// The path, without its extension, that a typed patch name saves at in
// folder: a typed ".MSPr" is not doubled. None for a name that is no legal
// file name.
juce::File patchPathForTypedName (const juce::File& folder, const juce::String& typedName)
{
    auto name = typedName.trim();

    if (name.endsWithIgnoreCase (".MSPr"))
        name = name.dropLastCharacters (5);

    return MultisamplerCollectSamplesDialogCreateNewDirectoryComponent::folderForTypedName (folder, name);
}

juce::File patchFileAt (const juce::File& pathWithoutExtension)
{
    return juce::File (pathWithoutExtension.getFullPathName() + ".MSPr");
}
} // namespace

juce::File PyxEditor::getUserMultisampleFolder()
{
    const auto folder = getUserSamplerOscFolder().getChildFile ("Multisample");
    folder.getChildFile ("General").createDirectory();
    return folder;
}

void PyxEditor::addMultisamplePages()
{
    sampleEditorPage = std::make_unique<PyxMultiSamplerEditorComponent> (processor);
    auto& page = *sampleEditorPage;
    page.setName ("MultisamplerEditor");
    page.setOpaque (false);
    addChildComponent (page);

    importHooks.pages[EditorImportHooks::sampleEditor] = &page;
    importHooks.pages[EditorImportHooks::keyMapper] = getMapperPage (PyxMultiSamplerMapperComponent::keyZones);
    importHooks.pages[EditorImportHooks::velocityMapper] = getMapperPage (PyxMultiSamplerMapperComponent::velocityZones);
    importHooks.pages[EditorImportHooks::rootKeyMapper] = getMapperPage (PyxMultiSamplerMapperComponent::rootKeys);

    wireMultisamplePages();
    joinMultisamplePages();

    for (auto* panel : samplers.panels)
        if (auto* sampler = dynamic_cast<PyxSamplerOscComponent*> (panel))
            sampler->onShowMapper = [this] (int oscillator)
            {
                // The slot goes to the key-zone page only (the sample editor
                // page while there is none); the other pages keep theirs.
                const auto slot = oscillator - PyxAudioProcessor::numMainOscillators;

                if (auto* keyPage = getMapperPage (PyxMultiSamplerMapperComponent::keyZones))
                    keyPage->setCurrentSlot (slot);
                else
                    sampleEditorPage->setCurrentSlot (slot);

                showMultisamplePage (EditorImportHooks::keyMapper);
            };
}

// The four pages' actions, wired here once for all of them: every page
// closes, saves, imports and sorts as the others do.
void PyxEditor::wireMultisamplePages()
{
    for (auto* component : importHooks.pages)
    {
        auto* page = asPage (component);

        if (page == nullptr)
            continue;

        page->onClose = [this] { showMultiSampleEditor (false); };
        page->onSaveOverPatch = [this] (int slot) { confirmMultisamplePatchOverwrite (slot); };
        page->onSaveAs = [this] (int slot) { showSaveMultisamplePatchPopUp (slot); };
        page->onImportSamples = [this] (int) { showImportSamplesDialog(); };
        page->onImportPatch = [this] (int slot) { importMultiSamplePatchClicked (slot % PyxAudioProcessor::numSamplerSlots); };
        page->onInstallContainer = [this] (int slot) { importMultiSampleContainerClicked (slot % PyxAudioProcessor::numSamplerSlots); };
        page->onSortZones = [this] (int slot) { sortZonesOnEveryPage (slot); };
    }

    sampleEditorPage->onShowMapperPage = [this] (int mapper)
    {
        const int pages[] { EditorImportHooks::keyMapper, EditorImportHooks::velocityMapper, EditorImportHooks::rootKeyMapper };
        showMultisamplePage (pages[juce::jlimit (0, 2, mapper)]);
    };

    for (const auto& mapper : mapperPages)
    {
        mapper->onShowMapper = [this] (int mode) { showMapperPage (mode); };
        mapper->onShowSampleEditor = [this] { showMultisamplePage (EditorImportHooks::sampleEditor); };
    }
}

// Each page views the slot through a data source of its own over the one
// display order: the sort is made once and every page's rows, selection,
// keyboard and bound zone follow it.
void PyxEditor::sortZonesOnEveryPage (int slot)
{
    std::vector<PyxMultisamplerDataSource*> sources;

    for (auto* component : importHooks.pages)
        if (auto* page = asPage (component); page != nullptr && page->dataSources[(size_t) slot] != nullptr)
            sources.push_back (page->dataSources[(size_t) slot].get());

    PyxMultisamplerDataSource::sortZones (sources, PyxMultisamplerDataSource::byRootKey, false);
}

// What every page offers the editor's import work: its slot and its rows.
void PyxEditor::joinMultisamplePages()
{
    importHooks.getPageSlot = [this] (int p)
    {
        const auto* page = asPage (importHooks.pages[(size_t) p]);
        return page != nullptr ? page->currentSlot % PyxAudioProcessor::numSamplerSlots : 0;
    };

    importHooks.getSelectedRows = [this] (int p)
    {
        const auto* page = asPage (importHooks.pages[(size_t) p]);
        const auto* source = page != nullptr ? page->getCurrentDataSource() : nullptr;
        return source != nullptr ? source->getSelectedRows() : juce::SparseSet<int>();
    };

    importHooks.setSelectedRows = [this] (int p, const juce::SparseSet<int>& rows)
    {
        if (auto* page = asPage (importHooks.pages[(size_t) p]))
            if (auto* source = page->getCurrentDataSource())
                source->setSelectedRows (rows);
    };

    importHooks.showMapAroundDialog = [this]
    {
        const auto* mapper = importHooks.pages[EditorImportHooks::keyMapper];
        mapAroundDialog.askFor (importHooks.getPageSlot (mapper != nullptr ? EditorImportHooks::keyMapper
                                                                           : EditorImportHooks::sampleEditor));
    };

    importHooks.showMultiSampleDialog = [this] (EditorImportHooks::Dialog which, const EditorImportHooks::DialogRequest&)
    {
        if (auto* dialog = findMultisampleDialog (which))
        {
            dialog->slotIndex = dialogSlot;
            dialog->open();
        }
    };
}

void PyxEditor::setMultisampleSlot (int slot)
{
    for (auto* component : importHooks.pages)
    {
        if (auto* editorPage = dynamic_cast<PyxMultiSamplerEditorComponent*> (component))
            editorPage->setCurrentSlot (slot);
        else if (auto* mapper = dynamic_cast<PyxMultiSamplerMapperComponent*> (component))
            mapper->setCurrentSlot (slot);
    }
}

void PyxEditor::showMultisamplePage (int page)
{
    // Without a key-zone page the sample editor page stands in for it.
    if (page == EditorImportHooks::keyMapper && importHooks.pages[(size_t) page] != nullptr)
    {
        showMultiSampleEditor (true);
        return;
    }

    if (importHooks.pages[(size_t) page] == nullptr)
        page = EditorImportHooks::sampleEditor;

    for (auto* component : importHooks.pages)
        if (const auto* shown = asPage (component); shown != nullptr && shown->isVisible())
        {
            setMultisampleSlot (shown->currentSlot);
            break;
        }

    pageSelection = getVisiblePageSelection();
    setPagesSelection (pageSelection);

    for (int p = 0; p < EditorImportHooks::numPages; ++p)
        if (auto* component = importHooks.pages[(size_t) p])
            component->setVisible (p == page);

    if (auto* shown = importHooks.pages[(size_t) page])
        shown->toFront (true);

    setPagesSelection (pageSelection);
    samplerOpenEditorButton->setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
// The pop-ups.

void PyxEditor::addMultisampleDialogs()
{
    mapAroundDialog.setName ("MultisamplerMapAroundRootKeyDialog");
    mapAroundDialog.addChangeListener (this);
    addChildComponent (mapAroundDialog);

    for (auto* dialog : { &collectSamplesDialog, &importSamplesDialog, &savePatchDialog })
    {
        dialog->setName (dialog == &savePatchDialog ? "MultisamplerSavePatchDialog" : "MultisamplerCollectSamplesDialog");
        dialog->showForm (dialog == &savePatchDialog);
        dialog->addChangeListener (this);
        addChildComponent (*dialog);
    }
}

PyxCopyMultiSamplesPopUp* PyxEditor::findMultisampleDialog (EditorImportHooks::Dialog dialog)
{
    switch (dialog)
    {
        case EditorImportHooks::Dialog::collectSamples: return &collectSamplesDialog;
        case EditorImportHooks::Dialog::importSamples:  return &importSamplesDialog;
        case EditorImportHooks::Dialog::savePatch:      return &savePatchDialog;
    }

    return nullptr;
}

// Collecting acts only on Yes; an import of sample files loads them either
// way, copied on Yes; a save writes on OK.
void PyxEditor::multisampleDialogClosed (PyxCopyMultiSamplesPopUp& dialog)
{
    dialog.setVisible (false);
    const juce::File folder (dialog.chosenFolderPath);

    if (&dialog == &savePatchDialog)
    {
        if (dialog.accepted)
            saveMultisamplePatchAsking (dialog.slotIndex, folder, dialog.getPatchName(), dialog.copySamplesToggle.getToggleState());
    }
    else if (&dialog == &importSamplesDialog)
    {
        multiSampleDialogConfirmed (EditorImportHooks::Dialog::importSamples, folder, dialog.accepted);
    }
    else if (dialog.accepted)
    {
        multiSampleDialogConfirmed (EditorImportHooks::Dialog::collectSamples, folder, true);
    }

    dialog.accepted = false;
}

// The waiting sample files become the zones of the slot the question was
// asked for, the slot the pages show.
void PyxEditor::mapAroundDialogClosed()
{
    processor.synth.loadMultiSampleFiles (mapAroundDialog.slot, pendingSampleFiles, mapAroundDialog.mapAroundRootKeys);
    pendingSampleFiles.clear();
}

void PyxEditor::showSaveMultisamplePatchPopUp (int slot)
{
    auto& dialog = savePatchDialog;
    dialog.folders.forgetCreatedFolder();
    dialog.nameEditor.clear();
    dialog.newFolderDialog.nameEditor.clear();
    dialog.refreshFolderList();
    dialog.slotIndex = slot % PyxAudioProcessor::numSamplerSlots;
    dialog.open();
}

// The question is about the file the slot holds now: a sample loaded into
// the slot before the answer is never written over with patch XML.
void PyxEditor::confirmMultisamplePatchOverwrite (int slot)
{
    slot %= PyxAudioProcessor::numSamplerSlots;
    const auto patch = processor.synth.getSamplerOscFile (slot);

    if (! SamplerUIBase::isPatchFile (patch))
        return;

    askBeforeOverwriting ([this, slot, patch]
    {
        // Saved over the very file asked about, not one with the extension added again.
        if (processor.synth.getSamplerOscFile (slot) == patch && ! processor.synth.saveMultiSamplePatch (slot, patch, true, false))
            reportUnsavedPatch (juce::File (patch).getFileNameWithoutExtension(), juce::File (patch).getParentDirectory());
    });
}

void PyxEditor::askBeforeOverwriting (std::function<void()> save)
{
    pendingOverwrite = std::move (save);
    overwriteDialog.setVisible (true);
    overwriteDialog.toFront (true);
}

void PyxEditor::overwriteDialogClosed()
{
    overwriteDialog.setVisible (false);
    const auto save = std::exchange (pendingOverwrite, nullptr);

    if (overwriteDialog.confirmed && save != nullptr)
        save();
}

void PyxEditor::saveMultisamplePatchAsking (int slot, const juce::File& folder, const juce::String& typedName, bool copySamples)
{
    auto save = [this, slot, folder, typedName, copySamples]
    {
        if (! saveMultisamplePatchAs (slot, folder, typedName, copySamples))
            reportUnsavedPatch (typedName, folder);
    };
    const auto path = patchPathForTypedName (folder, typedName);

    if (path != juce::File() && patchFileAt (path).exists())
        askBeforeOverwriting (std::move (save));
    else
        save();
}

void PyxEditor::reportUnsavedPatch (const juce::String& name, const juce::File& folder)
{
    postWarning ("Patch Not Saved", "The multisample patch \"" + name.trim() + "\" could not be written to \""
                                        + folder.getFullPathName() + "\".");
}

bool PyxEditor::saveMultisamplePatchAs (int slot, const juce::File& folder, const juce::String& typedName, bool copySamples)
{
    const auto target = patchPathForTypedName (folder, typedName);

    if (target == juce::File() || ! juce::isPositiveAndBelow (slot, PyxAudioProcessor::numSamplerSlots))
        return false;

    // A collecting save takes a path inside "<name>" and writes "<name>.MSPr"
    // and "<name>.samples" beside that folder.
    const auto path = copySamples ? target.getChildFile (target.getFileName()) : target;

    if (! processor.synth.saveMultiSamplePatch (slot, path.getFullPathName(), false, copySamples))
        return false;

    processor.synth.loadMultiSamplePatchFile (slot, patchFileAt (target).getFullPathName());
    updateAdditionalFolders (true);
    return true;
}

//==============================================================================
// Sample files for a multisample.

void PyxEditor::showImportSamplesDialog()
{
    activeFileChooser = std::make_unique<juce::FileChooser> ("Import Multiple Samples...", lastMultiSampleFolder,
                                                             "*.wav;*.aif;*.aiff", true, false, this);
    const auto chooserFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::canSelectMultipleItems;

    activeFileChooser->launchAsync (chooserFlags, [safe = juce::Component::SafePointer<PyxEditor> (this)] (const juce::FileChooser& chooser)
    {
        if (safe != nullptr)
            safe->samplesChosen (chooser.getResults());
    });
}

void PyxEditor::samplesChosen (const juce::Array<juce::File>& files)
{
    if (files.isEmpty())
        return;

    lastMultiSampleFolder = files.getFirst().getParentDirectory();
    juce::StringArray paths;

    for (const auto& file : files)
        paths.add (file.getFullPathName());

    importDroppedSamples (paths);
}
