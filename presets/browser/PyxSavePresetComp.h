#pragma once

#include "presets/PresetMetadata.h"
#include "presets/PresetsList.h"
#include "presets/browser/PresetTagEditTableComponent.h"
#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "presets/browser/ConfirmOverwriteComponent.h"
#include "ui/skin/ImageBasedComponent.h"

// The dialog that names a new sound preset and picks its category, genres,
// sub categories and user tags: it saves into "User/User Presets" below the
// library's root, asking before an existing file is replaced. It follows the
// library's current entry (its name and tags fill the fields, its author and
// rating go with the save); the category and tags chosen here, and "Clear
// tags", go only into the new file, never into the entry's own. It hands the
// save to its listeners. The skin places and draws it as
// "savePresetBackground"; its titles (the dialog's, its fields' and its tag
// columns') are labels the skin places by name. Message thread only.
class PyxSavePresetComp : public ImageBasedComponent,
                          public juce::Button::Listener,
                          public juce::ChangeListener,
                          public PresetsList::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void savePresetRequested (PyxSavePresetComp& dialog, const juce::File& file) = 0;
    };

    explicit PyxSavePresetComp (PresetsList& library);
    ~PyxSavePresetComp() override;

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeAllInstancesOf (listener); }

    // The header the save writes: the chosen category and tags, the current
    // entry's author and rating.
    PresetMetadata getMetadata() const;

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void visibilityChanged() override;
    void resized() override;

    void presetsListChanged (PresetsList& list) override;
    void presetsListSorted (PresetsList&) override {}
    void currentPresetChanged (PresetsList& list, const OnePreset::Ptr& preset) override;

    juce::TextEditor nameEditor;
    juce::ComboBox categoryBox;
    StripImageButton saveButton { "SavePresetCompSaveButton" };
    StripImageButton cancelButton { "SavePresetCompCancelButton" };
    StripImageButton clearTagsButton { "savePresetClearTagsButton" };
    juce::OwnedArray<juce::Label> titles;
    PresetTagEditTableComponent tagEditor;
    ConfirmOverwriteComponent confirmOverwrite;

private:
    void save();
    void requestSave();
    void fillCategories();
    void clearTags();
    void addTitles();

    PresetsList& library;
    juce::Array<Listener*> listeners;
    juce::File targetFile;
    OnePreset::Ptr currentPreset; // held, so a rescan never frees it under the dialog

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSavePresetComp)
};
