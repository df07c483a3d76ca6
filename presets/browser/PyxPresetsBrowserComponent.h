#pragma once

#include "presets/browser/ConfirmRemoveUserTag.h"
#include "presets/browser/PresetChooserTableComponent.h"
#include "presets/browser/PresetListComponent.h"
#include "presets/browser/PresetTagEditTableComponent.h"
#include "presets/browser/PyxAddUserTagComp.h"
#include "ui/controls/macros/PyxMacrosComponent.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

#include <array>
#include <functional>
#include <memory>

// The preset browser page ("PresetsBrowser"): the search box, the refresh
// button (a rescan of the library), four chooser columns (Categories first,
// then by default Genres, SubCategories and Bank), the preset table and its
// own copy of the four macro knobs. It narrows the library's filtered list
// and so what previous and next step through. In tag-edit mode a tag editor
// takes the choosers' place and writes each click into the current preset's
// file (a shipped preset is refused with a message). The header of columns 1
// to 3 chooses the column's kind (two columns never show the same one); the
// tag editor's last column is "UserTags" or "Author", and values of that
// column can be added to the library and removed from the user's presets.
// Its state (the columns' kinds and selections, the table's sort) is made
// and installed as "editorState"; a change message says it may have changed
// (a selection, a column's kind, a sort, a new filtered list or order).
// Message thread only.
class PyxPresetsBrowserComponent : public ImageBasedComponent,
                                   public juce::Button::Listener,
                                   public juce::ChangeListener,
                                   public juce::ChangeBroadcaster,
                                   public PresetsList::Listener
{
public:
    PyxPresetsBrowserComponent (PresetsList& library, PyxAudioProcessor& processor);
    ~PyxPresetsBrowserComponent() override;

    // The column that user tags are added to and removed from: "UserTags" or
    // "Author", as editLastColCombobox says; the tag editor's last column.
    juce::String getUserTagColumn() const;
    // The values that can be removed, under the header "--Remove User Tags--".
    juce::PopupMenu buildRemoveUserTagMenu() const;
    // A result of that menu: asks before its value is removed.
    void userTagToRemoveChosen (int result);

    // The browser state as stored: the chooser's state (selections only where
    // not "All") and the table's sort.
    std::unique_ptr<juce::XmlElement> makeState() const;
    // Installs a stored state; none, or one without the chooser part, gives
    // the default columns with "All" selected, and a kind outside the known
    // ones leaves its column empty. Without a sort the table keeps its own.
    void restoreState (const juce::XmlElement* state);

    // Browse mode shows the chooser, its kind headers on their backgrounds
    // and editOpenButton; tag-edit mode the tag editor, its column titles and
    // last column's header, the user-tag buttons and editCloseButton. The
    // table, the search, the refresh and close buttons, the "CATEGORY" title
    // and the macros show in both.
    void setTagEditMode (bool editing);
    bool isTagEditMode() const { return tagEditor.isVisible(); }
    // Writes a tag-editor choice into the current preset's file.
    void applyTagEdit (const juce::String& columnName, const juce::StringArray& values);

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void presetsListChanged (PresetsList&) override;
    void presetsListSorted (PresetsList&) override { sendChangeMessage(); }
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr& preset) override;
    void columnValuesChanged (PresetsList&, const juce::String& columnName) override;

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;
    void visibilityChanged() override;

    juce::TextEditor searchTextEditor;
    StripImageButton presetsBrowserCloseButton { "presetsBrowserCloseButton" };
    PresetListComponent presetListComponent;
    PresetChooserTableComponent presetChooser;
    StripImageButton refreshButton { "refreshButton" };
    // Browse mode opens tag-edit mode, which closes itself: the two share a place.
    StripImageButton editOpenButton { "editOpenButton" };
    StripImageButton editCloseButton { "editCloseButton" };
    StripImageButton userTagPlusButton { "userTagPlusButton" };
    StripImageButton userTagMinusButton { "userTagMinusButton" };
    PresetTagEditTableComponent tagEditor;
    PyxAddUserTagComp addUserTagComp;
    ConfirmRemoveUserTag removeUserTagComp;
    std::array<juce::ComboBox, PresetChooserTableComponent::numColumns - 1> selectableColumnComboBoxes;
    // The titles of the columns that have no kind to choose: Categories in
    // both modes, the tag editor's Sub Category and Genre columns.
    juce::Label categoryListLabel { "categoryListLabel", "CATEGORY" };
    juce::Label subCategoryListLabel { "subCategoryListLabel", "SUB CATEGORY" };
    juce::Label genreListLabel { "genreListLabel", "GENRE" };
    juce::ComboBox editLastColCombobox { "editLastColCombobox" };
    // The skin's face under each kind header, shown with it while browsing.
    std::array<juce::ImageComponent, PresetChooserTableComponent::numColumns - 1> comboboxBackgrounds;
    juce::String userTagToRemove;
    PyxMacrosComponent macrosComponent;

    // Tells the user that shipped presets kept a removed tag (their files are
    // never rewritten): the tag and how many kept it.
    std::function<void (const juce::String& tag, int keptBy)> explainKeptTag;

private:
    void showColumnKinds();
    void userTagColumnChanged();
    void removeChosenUserTag();
    void searchChanged();

    PresetsList& library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxPresetsBrowserComponent)
};
