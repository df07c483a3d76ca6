#pragma once

#include "presets/browser/ConfirmOverwriteComponent.h"
#include "presets/browser/ConfirmUpdatePresets.h"
#include "presets/browser/PresetPopupList.h"
#include "presets/browser/PresetSampleCheck.h"
#include "presets/browser/PyxPresetsBrowserComponent.h"
#include "presets/browser/PyxSavePresetComp.h"
#include "presets/browser/PyxSavePresetContainer.h"
#include "ui/controls/dialogs/FailureReport.h"

#include <functional>

class PyxAudioProcessor;

// The strip at the top of the editor through which the user steps through,
// chooses, loads and saves sound presets: the current preset's name with "*"
// while the sound differs from its file, previous and next, the popup list
// of every preset by bank and category, the browser page (from the name),
// save, save as, init, the editor's settings page, help and the settings
// menu. Its pop-ups (the browser page, the save dialog in its container, the
// overwrite question, the offer to update old preset files, the sample copy
// before a save) are children of the editor so they can cover it. Menus
// and file choosers are asynchronous; their results go to the public
// handlers, which tests call directly. Message thread only, except the
// preset manager's calls, which it hands over to the message thread.
class PyxPresetBarComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ChangeListener,
                              public PyxSavePresetComp::Listener,
                              public PresetsList::Listener,
                              public PluginPresetManager::Listener,
                              private juce::AsyncUpdater
{
public:
    // The settings menu's item ids.
    enum MenuItem
    {
        loadPresetItem = 1,
        savePresetItem = 2,
        saveAsPresetItem = 3,
        initPresetItem = 4,
        openUserPresetFolderItem = 5,
        openUserWaveFolderItem = 6,
        aboutItem = 7,
        videoTutorialsItem = 8,
        manualItem = 9,
        forumItem = 10,
        loadMidiMapItem = 11,
        saveMidiMapItem = 12,
        checkForUpdatesItem = 13
    };

    // Asks whether an existing file may be replaced; answers through the callback.
    using ReplaceQuestion = std::function<void (const juce::File& file, std::function<void (bool replace)> answer)>;

    PyxPresetBarComponent (PyxAudioProcessor& processor, juce::Component& editor);
    ~PyxPresetBarComponent() override;

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void presetsListChanged (PresetsList& list) override;
    void presetsListSorted (PresetsList&) override {}
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr&) override {}
    void presetChosen (PresetsList& list, const OnePreset::Ptr& preset) override;

    void presetChanged (PluginPresetManager*, const juce::File&) override { triggerAsyncUpdate(); }
    void hasBeenModifiedChanged (PluginPresetManager*, bool) override { triggerAsyncUpdate(); }

    void savePresetRequested (PyxSavePresetComp& dialog, const juce::File& file) override;

    // A popup-list result from the list of that generation: loads its entry
    // and walks the popup list from there on.
    void presetPopupListChosen (int result, int generation);
    // Previous (-1) or next (+1): through the popup list after a choice from
    // it, otherwise through the library's filtered list.
    void step (int delta);

    static juce::PopupMenu buildSettingsMenu();
    void settingsMenuChosen (int result);

    // The settings menu's file commands, as the file choosers complete them.
    // A file from outside the presets root is copied into "User/User Presets"
    // and loaded from there, asking first when a file of its name is there.
    // A file larger than any preset is refused with a message.
    void loadPresetFile (const juce::File& file);
    void loadMidiMap (const juce::File& file);
    void saveMidiMap (const juce::File& file);

    // The name shown: the current file's name, "*" while modified.
    juce::String makePresetName() const;

    juce::TextButton presetComboBox;
    StripImageButton previousPresetButton { "previousPresetButton" };
    StripImageButton nextPresetButton { "nextPresetButton" };
    StripImageButton openPopupBrowser { "openPopupBrowser" };
    StripImageButton savePresetButton { "savePresetButton" };
    StripImageButton saveAsPresetButton { "saveAsPresetButton" };
    StripImageButton initButton { "initButton" };
    StripImageButton menuButton { "menuButton" };
    StripImageButton helpButton { "helpButton" };
    StripImageButton settingsButton { "settingsButton" };

    ConfirmOverwriteComponent confirmOverwrite;
    ConfirmUpdatePresets confirmUpdatePresets;
    PyxSavePresetComp saveDialog;
    PyxSavePresetContainer saveContainer { saveDialog };
    PyxPresetsBrowserComponent browser;
    PresetSampleCheck sampleCheck;

    PresetPopupList popupList;
    int lastPopupItem = 0;

    ReplaceQuestion askToReplace;
    // Tells the user, without a modal loop, that something failed (a save,
    // a preset file too large to load).
    pyx::dialogs::FailureReport reportFailure;
    // What the editor does for "About / Credits", "Check for updates" and
    // the settings button.
    std::function<void()> showAbout, checkForUpdates, showSettings;
    // The sampler slot the editor shows, whose samples a save checks.
    std::function<int()> samplerSlotInView = [] { return 0; };

    // The browser state under the global settings key "editorState", shared
    // by every instance: read when the bar is built and again whenever the
    // settings announce a change, written (without an announcement) when the
    // page's state differs from the stored one.
    static constexpr const char* browserStateKey = "editorState";
    void restoreBrowserState();
    void storeBrowserState();

    // Shows the browser page in front, the popup list back at its first item.
    void openBrowser();
    // Hides the save dialog, the overwrite question and the browser page.
    void hidePopups();

private:
    void handleAsyncUpdate() override;

    void offerUpdateOfOldPresets();
    void save();
    void saveAs();
    void openSaveDialog();
    void saveTo (const juce::File& file, const PresetMetadata& metadata);
    void showMenu (juce::PopupMenu menu, juce::Button& target, std::function<void (int)> handler);
    void chooseFile (const juce::String& title, const juce::File& start, const juce::String& pattern, bool saving,
                     std::function<void (const juce::File&)> chosen);
    void openPage (const juce::String& settingKey, const juce::String& defaultAddress) const;

    PyxAudioProcessor& processor;
    juce::Component& editor;
    PluginPresetManager& manager;
    PresetsList& library;

    std::unique_ptr<juce::FileChooser> chooser;
    juce::File overwriteTarget; // the file the overwrite question asks about
    int offeredUpdateGeneration = -1; // the scan whose old presets were offered an update

    JUCE_DECLARE_WEAK_REFERENCEABLE (PyxPresetBarComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxPresetBarComponent)
};
