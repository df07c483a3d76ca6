#pragma once

#include "presets/browser/ConfirmRemoveUserTag.h"
#include "presets/browser/OneChooserList.h"
#include "presets/browser/PresetListComponent.h"
#include "presets/browser/PresetTagEditTableComponent.h"
#include "presets/browser/PyxAddUserTagComp.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

#include <array>
#include <functional>
#include <memory>

// The preset browser page ("PresetsBrowser"): the search box, four chooser
// columns (Categories first, then by default Genres, SubCategories and
// Bank) and the preset table. It narrows the library's filtered list and so
// what previous and next step through. In tag-edit mode a tag editor takes
// the choosers' place and writes each click into the current preset's file
// (a shipped preset is refused with a message). The header of columns 1 to 3
// chooses the column's kind (two columns never show the same one); the
// tag editor's last column is "UserTags" or "Author", and values of that
// column can be added to the library and removed from the user's presets.
// Its state (the columns' kinds and
// selections, the table's sort) is written and read as "editorState".
// Message thread only.
class PyxPresetsBrowserComponent : public ImageBasedComponent,
                                   public juce::Button::Listener,
                                   public juce::ChangeListener,
                                   public PresetsList::Listener
{
public:
    static constexpr int numColumns = 4;
    // The columns a chooser can show, by their stored kind code.
    static juce::String columnForKind (int kind);

    explicit PyxPresetsBrowserComponent (PresetsList& library);
    ~PyxPresetsBrowserComponent() override;

    OneChooserList& getChooser (int index) const { return *choosers[(size_t) index]; }
    int getColumnKind (int column) const { return kinds[(size_t) column - 1]; }
    // Gives chooser column 1..3 a kind; a column that showed it takes the old kind of this one.
    void chooseColumnKind (int column, int kind);

    // The column that user tags are added to and removed from: "UserTags" or
    // "Author", as editLastColCombobox says; the tag editor's last column.
    juce::String getUserTagColumn() const;
    // The values that can be removed, under the header "--Remove User Tags--".
    juce::PopupMenu buildRemoveUserTagMenu() const;
    // A result of that menu: asks before its value is removed.
    void userTagToRemoveChosen (int result);

    // The browser state as stored: the columns (selections only where not
    // "All") and the table's sort.
    std::unique_ptr<juce::XmlElement> makeState() const;
    // Installs a stored state; none, or one without the chooser part, gives
    // the default columns with "All" selected, and a kind outside the known
    // ones keeps that column's default.
    void restoreState (const juce::XmlElement* state);

    void setTagEditMode (bool editing);
    bool isTagEditMode() const { return tagEditor.isVisible(); }
    // Writes a tag-editor choice into the current preset's file.
    void applyTagEdit (const juce::String& columnName, const juce::StringArray& values);

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void presetsListChanged (PresetsList&) override;
    void presetsListSorted (PresetsList&) override {}
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr& preset) override;
    void columnValuesChanged (PresetsList&, const juce::String& columnName) override;

    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;
    void visibilityChanged() override;

    juce::TextEditor searchBox;
    StripImageButton closeButton { "PresetsBrowserCloseButton" };
    PresetListComponent table;
    StripImageButton editTagsButton { "presetsEditTagsButton" };
    StripImageButton userTagPlusButton { "userTagPlusButton" };
    StripImageButton userTagMinusButton { "userTagMinusButton" };
    PresetTagEditTableComponent tagEditor;
    PyxAddUserTagComp addUserTag;
    ConfirmRemoveUserTag removeUserTag;
    std::array<juce::ComboBox, numColumns - 1> selectableColumnComboBoxes;
    juce::ComboBox editLastColCombobox { "editLastColCombobox" };
    juce::String userTagToRemove;

    // Tells the user that shipped presets kept a removed tag (their files are
    // never rewritten): the tag and how many kept it.
    std::function<void (const juce::String& tag, int keptBy)> explainKeptTag;

private:
    void setColumnKinds (const std::array<int, numColumns - 1>& kinds);
    void showColumnKinds();
    void userTagColumnChanged();
    void removeChosenUserTag();
    void searchChanged();

    PresetsList& library;
    std::array<int, numColumns - 1> kinds { 2, 3, 0 };
    std::array<std::unique_ptr<OneChooserList>, numColumns> choosers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxPresetsBrowserComponent)
};
