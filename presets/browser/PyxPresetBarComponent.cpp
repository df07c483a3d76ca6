/*
 * Connects the bar's buttons, menus and dialogs to the preset library and the preset manager. A
 * choice in the popup list or with the arrows sets the library's current preset, and presetChosen
 * then has the manager load its file. Saving runs through a chain of steps that may each wait for
 * the user: the sample check, the overwrite question or save dialog, then saveTo. Because the
 * answers arrive later, the callbacks that can outlive the bar hold a weak reference to it.
 */
#include "presets/browser/PyxPresetBarComponent.h"

#include "core/PyxAudioProcessor.h"
#include "core/plugin/DesktopOpener.h"
#include "core/plugin/GlobalSettings.h"
#include "core/plugin/Folders.h"
#include "engine/tables/TableFolders.h"
#include "core/plugin/OutsideXml.h"
#include "presets/PresetSaving.h"
#include "presets/browser/ProtectedPresets.h"

namespace
{
// With a callback given, the box returns at once and the answer comes later: 1 for Replace, 0 for
// Cancel or a dismissed box.
void askToReplaceInAlert (const juce::File& file, std::function<void (bool)> answer)
{
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Replace Preset?",
                                        "\"" + file.getFileName() + "\" is already in your presets. Replace it?",
                                        "Replace", "Cancel", nullptr,
                                        juce::ModalCallbackFunction::create ([answer] (int result)
                                        { answer (result != 0); }));
}
} // namespace

PyxPresetBarComponent::PyxPresetBarComponent (PyxAudioProcessor& p, juce::Component& e)
    : confirmUpdatePresets (p.presetsList->getPresetsRoot()),
      saveDialog (*p.presetsList),
      browser (*p.presetsList, p),
      sampleCheck (p.synth, e),
      askToReplace (askToReplaceInAlert),
      reportFailure (pyx::dialogs::warnInAlert),
      processor (p),
      editor (e),
      manager (p.getPresetManager()),
      library (*p.presetsList)
{
    presetComboBox.setName ("presetComboBox");
    presetComboBox.setTriggeredOnMouseDown (true);
    presetComboBox.getProperties().set ("textOnColourID", 0x888223C);
    presetComboBox.getProperties().set ("textOffColourID", 0x888223D);
    presetComboBox.addListener (this);
    addAndMakeVisible (presetComboBox);

    previousPresetButton.setTriggeredOnMouseDown (true);
    nextPresetButton.setTriggeredOnMouseDown (true);

    for (auto* button : { &previousPresetButton, &nextPresetButton, &openPopupBrowser, &savePresetButton,
                          &saveAsPresetButton, &initButton, &menuButton, &helpButton, &settingsButton })
    {
        button->setStripImage ({}, false);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    confirmOverwrite.setName ("confirmOverwriteComponent");
    // The overlays are members of the bar but children of the editor, so they are not clipped to
    // the bar's bounds. addChildComponent leaves them hidden until they are asked for.
    editor.addChildComponent (confirmOverwrite);
    confirmOverwrite.addChangeListener (this);

    saveDialog.setName ("savePresetBackground");
    saveDialog.addListener (this);
    editor.addChildComponent (saveContainer);
    editor.addChildComponent (browser);
    confirmUpdatePresets.setName ("confirmUpdatePresets");
    editor.addChildComponent (confirmUpdatePresets);
    confirmUpdatePresets.addChangeListener (this);

    library.addListener (this);
    manager.addListener (this);
    // Called by hand because a scan finished before the bar was added as listener is not announced
    // again; without it the popup list would stay empty until the next change.
    presetsListChanged (library);
    presetComboBox.setButtonText (makePresetName());

    // Restored before the bar listens to the browser, so that a change announced during the
    // restore does not come back as a store.
    restoreBrowserState();
    browser.addChangeListener (this);
    processor.getGlobalSettings().addChangeListener (this);
}

PyxPresetBarComponent::~PyxPresetBarComponent()
{
    // A queued name update must not run once the bar is being taken down.
    cancelPendingUpdate();
    processor.getGlobalSettings().removeChangeListener (this);
    browser.removeChangeListener (this);
    library.removeListener (this);
    manager.removeListener (this);
    confirmOverwrite.removeChangeListener (this);
    confirmUpdatePresets.removeChangeListener (this);
    saveDialog.removeListener (this);
    editor.removeChildComponent (&browser);
    editor.removeChildComponent (&saveContainer);
    editor.removeChildComponent (&confirmOverwrite);
    editor.removeChildComponent (&confirmUpdatePresets);
}

// Stars in the file's own name are removed first, so that a star at the end only ever means
// unsaved changes: "Soft*Pad" shows as "SoftPad" and, once modified, as "SoftPad*". Without a name
// the result is empty, not a lone star.
juce::String PyxPresetBarComponent::makePresetName() const
{
    const auto name = OnePreset::nameOf (manager.getCurrentPresetFile()).removeCharacters ("*");
    return name.isNotEmpty() && manager.getHasBeenModified() ? name + "*" : name;
}

// The name is worked out when the update runs, so several changes queued before it end in one
// update that shows the latest state.
void PyxPresetBarComponent::handleAsyncUpdate()
{
    presetComboBox.setButtonText (makePresetName());
}

//==============================================================================
void PyxPresetBarComponent::buttonClicked (juce::Button* button)
{
    if (button == &previousPresetButton || button == &nextPresetButton)
        step (button == &nextPresetButton ? 1 : -1);
    else if (button == &presetComboBox)
    {
        // This hides the browser too, so a press with the browser open shows it again in front and
        // does not toggle it.
        hidePopups();
        openBrowser();
    }
    else if (button == &openPopupBrowser)
    {
        hidePopups();
        // Remembered when the menu opens: the ids on screen belong to this generation, and the
        // list may be rebuilt while the menu is still up.
        const auto generation = popupList.getGeneration();
        showMenu (popupList.getMenu(), *button, [this, generation] (int r) { presetPopupListChosen (r, generation); });
    }
    else if (button == &savePresetButton)
        save();
    else if (button == &saveAsPresetButton)
        saveAs();
    else if (button == &initButton)
        manager.setCurrentPresetFile (manager.getDefaultPresetFile());
    else if (button == &menuButton)
        showMenu (buildSettingsMenu(), menuButton, [this] (int r) { settingsMenuChosen (r); });
    else if (button == &settingsButton)
    {
        if (showSettings != nullptr)
        {
            hidePopups();
            showSettings();
        }
    }
    else if (button == &helpButton)
        openPage ("supportPageUrl", "https://www.orvanelworks.com/support");
}

// The menu comes by value, so a rebuild of the popup list does not touch the one on screen. The
// handler also runs when the menu is dismissed, with 0, and must ignore that value.
void PyxPresetBarComponent::showMenu (juce::PopupMenu menu, juce::Button& target,
                                      std::function<void (int)> handler)
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (&target)
                             .withItemThatMustBeVisible (1)
                             .withStandardItemHeight (15);
    menu.showMenuAsync (options, [safe = juce::WeakReference<PyxPresetBarComponent> (this), handler] (int r)
    {
        if (safe != nullptr)
            handler (r);
    });
}

void PyxPresetBarComponent::openBrowser()
{
    // Ends stepping through the popup list: from here the arrow buttons use the library's own
    // order until an item is chosen from the popup again.
    lastPopupItem = 0;
    browser.toFront (true);
    browser.setVisible (true);
}

// Leaves the offer to update old presets alone, as that one closes only through its own answer.
void PyxPresetBarComponent::hidePopups()
{
    saveContainer.setVisible (false);
    confirmOverwrite.setVisible (false);
    browser.setVisible (false);
}

//==============================================================================
void PyxPresetBarComponent::presetsListChanged (PresetsList&)
{
    popupList.rebuild (library);
    offerUpdateOfOldPresets();
}

// Once for each scan that met files of the old layout: the list is rebuilt
// on every filter change too, and a declined offer is not repeated before
// the next scan.
void PyxPresetBarComponent::offerUpdateOfOldPresets()
{
    const auto generation = library.getGeneration();

    // While an update runs the generation is not marked as offered, so a later list change can
    // still bring the offer up.
    if (! library.hasOldPresets() || generation == offeredUpdateGeneration || confirmUpdatePresets.isUpdating())
        return;

    offeredUpdateGeneration = generation;
    confirmUpdatePresets.toFront (false);
    confirmUpdatePresets.setVisible (true);
}

// Only a choice in the library loads: what it follows or finds again (a
// load, a host's restore, a finished scan) may reach it late and name an
// older sound than the one the instance holds.
void PyxPresetBarComponent::presetChosen (PresetsList&, const OnePreset::Ptr& preset)
{
    // No current preset in the library leaves the sound that is playing as it is.
    if (preset == nullptr)
        return;

    // Compared as the file system does: "Pad" and "pad" are two presets here.
    const auto isNamed = [&preset] (const juce::File& file) { return preset->file == file; };

    // A preset whose file the manager already names is not loaded again, which would throw away
    // changes made to the sound since.
    if (! isNamed (manager.getCurrentPresetFile()) && ! isNamed (manager.getLastPresetLocation()))
        manager.setCurrentPresetFile (preset->file);
}

void PyxPresetBarComponent::presetPopupListChosen (int result, int generation)
{
    if (result <= 0 || generation != popupList.getGeneration())
        return;

    // There is no entry when the library moved on after the list was built; the stepping position
    // then stays where it was.
    if (const auto entry = popupList.entryFor (library, result))
    {
        // A position above 0 makes the arrow buttons step through the popup list from this item.
        // The file itself is loaded through presetChosen, when the library announces its new
        // current preset.
        lastPopupItem = result;
        library.setCurrentPreset (entry);
    }
}

// Steps in the order the user last chose from: the library's own list, or the popup list after a
// choice there. With 40 popup items, a step forward from item 40 reaches 1 and a step back from 1
// reaches 40. An empty popup list gives 0, which has no entry and hands the next step to the
// library.
void PyxPresetBarComponent::step (int delta)
{
    if (lastPopupItem <= 0)
    {
        library.stepCurrentPreset (delta);
        return;
    }

    lastPopupItem = PresetPopupList::stepped (lastPopupItem, delta, popupList.getNumItems());

    if (const auto entry = popupList.entryFor (library, lastPopupItem))
        library.setCurrentPreset (entry);
}

//==============================================================================
// Both saves first offer to copy a multisample from outside the library, so
// the file written afterwards names the copies.
void PyxPresetBarComponent::save()
{
    hidePopups();
    // Capturing this is enough here: a save that waits is kept inside sampleCheck, a member of the
    // bar, and goes with it.
    sampleCheck.checkBeforeSave (samplerSlotInView(), [this]
    {
        // A shipped preset is never written over: it is saved under a new name.
        const auto current = manager.getCurrentPresetFile();

        // The current file is looked up after the sample check, not when the button was pressed,
        // as the pop-up may have been open for a while. A sound without an existing file goes to
        // the save dialog as well.
        if (current.existsAsFile() && ! pyx::presets::isShippedPresetFile (current, library.getPresetsRoot()))
        {
            overwriteTarget = current;
            confirmOverwrite.toFront (false);
            confirmOverwrite.setVisible (true);
        }
        else
            openSaveDialog();
    });
}

void PyxPresetBarComponent::saveAs()
{
    hidePopups();
    sampleCheck.checkBeforeSave (samplerSlotInView(), [this] { openSaveDialog(); });
}

void PyxPresetBarComponent::openSaveDialog()
{
    saveContainer.toFront (false);
    saveContainer.setVisible (true);
    // Comes after the container is shown, since a component that is not showing cannot take the
    // keyboard focus.
    saveDialog.nameEditor.grabKeyboardFocus();
}

void PyxPresetBarComponent::savePresetRequested (PyxSavePresetComp& dialog, const juce::File& file)
{
    dialog.setVisible (false);
    saveTo (file, dialog.getMetadata());
}

// Both callbacks may be called long after this method has returned, even after the editor was
// closed. ask passes the user's answer on only while the bar exists; saved reports a failed write
// and stays silent about a successful one.
void PyxPresetBarComponent::saveTo (const juce::File& file, const PresetMetadata& metadata)
{
    auto ask = [safe = juce::WeakReference<PyxPresetBarComponent> (this)] (std::function<void (bool)> answer)
    {
        pyx::presets::askToCopySamples ([safe, answer] (bool copy)
        {
            if (safe != nullptr)
                answer (copy);
        });
    };

    auto saved = [safe = juce::WeakReference<PyxPresetBarComponent> (this), file] (bool written)
    {
        if (safe != nullptr && ! written)
            safe->reportFailure ("Preset Not Saved", "\"" + file.getFullPathName() + "\" could not be written.");
    };

    pyx::presets::saveSoundPresetAskingToCopy (processor, file, metadata, saved, ask);
}

void PyxPresetBarComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &browser)
    {
        storeBrowserState();
        return;
    }

    if (source == &processor.getGlobalSettings())
    {
        restoreBrowserState();
        return;
    }

    if (source == &confirmUpdatePresets)
    {
        confirmUpdatePresets.setVisible (false);

        // The files on disk have changed by now, so the library reads them again.
        if (confirmUpdatePresets.confirmed)
            library.rescan ({});

        return;
    }

    if (source != &confirmOverwrite)
        return;

    // The answer is about the file asked about, whatever the current preset is now.
    confirmOverwrite.setVisible (false);
    // Taking the target out clears it, so a repeated message finds an empty file, which does not
    // exist, and writes nothing.
    const auto target = std::exchange (overwriteTarget, juce::File());

    // A file deleted or moved while the question was open is not created again.
    if (confirmOverwrite.confirmed && target.existsAsFile())
        saveTo (target, pyx::presets::metadataForResave (library, target));
}

//==============================================================================
void PyxPresetBarComponent::restoreBrowserState()
{
    // With nothing stored, or text that is not XML, the state is null, and the browser is handed
    // that null.
    const auto state = processor.getGlobalSettings().properties.getXmlValue (browserStateKey);
    browser.restoreState (state.get());
}

// Put straight into the settings' values: an announcement would make every
// bar restore what it has just stored. The file is written with the
// settings' next save.
void PyxPresetBarComponent::storeBrowserState()
{
    auto& settings = processor.getGlobalSettings().properties;
    const auto state = browser.makeState();

    // An unchanged state returns here, so that browser messages which change nothing do not mark
    // the settings for saving.
    if (const auto stored = settings.getXmlValue (browserStateKey); stored != nullptr && stored->isEquivalentTo (state.get(), false))
        return;

    {
        // The raw value array is written without the settings' own setter, so its lock has to be
        // taken here.
        const juce::ScopedLock sl (settings.getLock());
        settings.getAllProperties().set (browserStateKey, state->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    }

    // The direct write does not mark the settings as changed; without this call the next save
    // could skip them.
    settings.setNeedsToBeSaved (true);
}

juce::PopupMenu PyxPresetBarComponent::buildSettingsMenu()
{
    juce::PopupMenu menu;
    menu.addItem (loadPresetItem, "Load Preset");
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (saveAsPresetItem, "Save as Preset...");
    menu.addItem (initPresetItem, "Init Preset");
    menu.addItem (openUserPresetFolderItem, "Open User Preset Folder");
    menu.addSeparator();
    menu.addItem (openUserWaveFolderItem, "Open User Wave Folder");
    menu.addSeparator();
    menu.addItem (loadMidiMapItem, "Load Midi Learn Mapping");
    menu.addItem (saveMidiMapItem, "Save Midi Learn Mapping");
    menu.addSeparator();
    menu.addItem (aboutItem, "About / Credits");
    menu.addItem (videoTutorialsItem, "Video Tutorials");
    menu.addItem (manualItem, "Manual PDF");
    menu.addItem (forumItem, "PYX 2 Forum");
    menu.addItem (checkForUpdatesItem, "Check for updates");
    return menu;
}

// A dismissed menu gives 0 and ends in the default case. Save, save as and init go through their
// buttons, so that the menu and the bar take the same path.
void PyxPresetBarComponent::settingsMenuChosen (int result)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    switch (result)
    {
        case loadPresetItem:
            chooseFile ({}, juce::File::getSpecialLocation (juce::File::userDesktopDirectory), "*" + library.getExtension(),
                        false, [this] (const juce::File& f) { loadPresetFile (f); });
            break;
        case savePresetItem:   savePresetButton.triggerClick(); break;
        case saveAsPresetItem: saveAsPresetButton.triggerClick(); break;
        case initPresetItem:   initButton.triggerClick(); break;
        case openUserPresetFolderItem:
            DesktopOpener::open (library.getPresetsRoot().getChildFile ("User").getFullPathName());
            break;
        case openUserWaveFolderItem:
            DesktopOpener::open (getWavesFolder().getChildFile ("User").getFullPathName());
            break;
        case loadMidiMapItem:
            chooseFile ("Choose a file to open...", home, "*.xml", false, [this] (const juce::File& f) { loadMidiMap (f); });
            break;
        case saveMidiMapItem:
            chooseFile ("Choose a file to save...", home, "*.xml", true, [this] (const juce::File& f) { saveMidiMap (f); });
            break;
        case videoTutorialsItem:
            openPage ("videoTutorialsUrl", "https://www.orvanelworks.com/pyx2/videos");
            break;
        case manualItem:
        {
            const auto manual = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("manual.pdf");

            // Without an installed manual the item does nothing.
            if (manual.existsAsFile())
                DesktopOpener::open (manual.getFullPathName());
            break;
        }
        case forumItem:
            openPage ("forumUrl", "https://www.orvanelworks.com/forum/pyx2");
            break;
        case aboutItem:
            if (showAbout)
                showAbout();
            break;
        case checkForUpdatesItem:
            if (checkForUpdates)
                checkForUpdates();
            break;
        default:
            break;
    }
}

void PyxPresetBarComponent::chooseFile (const juce::String& title, const juce::File& start, const juce::String& pattern,
                                        bool saving, std::function<void (const juce::File&)> chosen)
{
    // Held as a member because the chooser has to live until its dialog closes; a second request
    // replaces the first.
    chooser = std::make_unique<juce::FileChooser> (title, start, pattern);
    const auto chooserFlags = saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                           | juce::FileBrowserComponent::warnAboutOverwriting
                                     : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    // A cancelled dialog gives an empty file, for which chosen is not called.
    chooser->launchAsync (chooserFlags, [safe = juce::WeakReference<PyxPresetBarComponent> (this), chosen] (const juce::FileChooser& c)
    {
        if (safe != nullptr && c.getResult() != juce::File())
            chosen (c.getResult());
    });
}

// An address stored in the settings under this key takes the place of the built-in one.
void PyxPresetBarComponent::openPage (const juce::String& settingKey, const juce::String& defaultAddress) const
{
    DesktopOpener::open (processor.settings.getValue (settingKey, defaultAddress));
}

//==============================================================================
void PyxPresetBarComponent::loadPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return;

    // Tested before the file is copied or parsed, so an oversized one never reaches the user's
    // presets. A file of exactly the limit still loads.
    if (file.getSize() > pyx::xml::maxDocumentBytes)
        return reportFailure ("Preset Not Loaded", "\"" + file.getFileName() + "\" is larger than "
                                                       + juce::File::descriptionOfSizeInBytes (pyx::xml::maxDocumentBytes)
                                                       + ", more than any preset holds, and is not loaded.");

    // A file already under the presets root is loaded where it lies; any other is first copied
    // into the user's presets under its own file name.
    if (file.isAChildOf (library.getPresetsRoot()))
    {
        manager.setCurrentPresetFile (file);
        return;
    }

    const auto copy = library.getPresetsRoot().getChildFile ("User/User Presets").getChildFile (file.getFileName());
    // Runs at once when the name is free, otherwise when the user answers; a refusal loads nothing
    // and leaves both files as they are.
    auto load = [safe = juce::WeakReference<PyxPresetBarComponent> (this), file, copy] (bool replace)
    {
        if (safe == nullptr || ! replace)
            return;

        copy.getParentDirectory().createDirectory();
        // If copying fails, the sound is still loaded, from the file the user picked.
        safe->manager.setCurrentPresetFile (file.copyFileTo (copy) ? copy : file);
    };

    if (copy.exists())
        askToReplace (copy, load);
    else
        load (true);
}

void PyxPresetBarComponent::loadMidiMap (const juce::File& file)
{
    if (! file.existsAsFile())
        return;

    // A file that does not parse or has another root tag leaves the current mapping untouched.
    if (const auto xml = pyx::xml::parseDocumentFile (file); xml != nullptr && xml->getTagName() == "PyxMidiMap")
        processor.midiLearn->readMapFromXml (*xml);
}

void PyxPresetBarComponent::saveMidiMap (const juce::File& file)
{
    // The root tag has to match the one loadMidiMap tests for, or a saved map could not be loaded
    // again.
    juce::XmlElement map ("PyxMidiMap");
    processor.midiLearn->writeMapToXml (map);
    map.writeTo (file);
}
