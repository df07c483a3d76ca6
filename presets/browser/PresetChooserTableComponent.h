#pragma once

#include "presets/PresetsList.h"
#include "presets/browser/OneChooserList.h"

#include <array>
#include <functional>
#include <memory>

// The browser page's four chooser columns: "Categories" first, then three
// columns whose kinds the page's headers choose (by default Genres,
// SubCategories and Bank). It holds a list for each of the six metadata
// columns and shows four of them; a selection in a shown list becomes that
// column's selection in the library's filter. The kinds and selections live
// in the "chooserState" tree:
//
//   <chooserState><Column0 selectedRows="Pads"/><Column1 type="2" selectedRows="A;B"/>
//                 <Column2 type="3"/><Column3 type="0"/></chooserState>
//
// "type" is a kind code (0 Bank, 1 UserTags, 2 Genres, 3 SubCategories,
// 4 Author), "selectedRows" the selected values joined with ";", absent or
// empty for "All". Message thread only.
class PresetChooserTableComponent : public juce::Component,
                                    public juce::ChangeListener,
                                    public PresetsList::Listener
{
public:
    static constexpr int numColumns = 4;

    // The library column of a kind code; "" for a code outside 0..4.
    static juce::String columnForKind (int kind);
    // The kind code of a library column; -1 for "Categories" and unknown names.
    static int kindOf (const juce::String& columnName);
    // Columns reading Categories, Genres, SubCategories, Bank, all at "All".
    static juce::ValueTree createDefaultState();

    explicit PresetChooserTableComponent (PresetsList& library);
    ~PresetChooserTableComponent() override;

    // Installs a "chooserState" tree, or the first such child of the tree
    // given, shared rather than copied; anything else gives the default state.
    void restoreState (const juce::ValueTree& tree);
    const juce::ValueTree& getState() const noexcept { return state; }
    // Shows the columns the state names and selects the values it lists.
    void applyState();
    // Gives chooser column 1..3 a kind; the column that showed it takes this
    // one's old kind, so no two columns show the same one.
    void chooseColumnKind (int column, int kind);

    // The list shown in chooser column 0..3, or none.
    OneChooserList* getShownColumn (int column) const;
    // The list of a library column, shown or not; none for an unknown name.
    OneChooserList* findList (const juce::String& columnName) const;

    // Told after every selection change and after the state was applied.
    std::function<void()> onChange;

    void setUiScale (float scale);
    void resized() override;

    // The library's own message: the offered values were recomputed.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void presetsListChanged (PresetsList&) override;
    void presetsListSorted (PresetsList&) override {}
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr&) override {}
    void columnValuesChanged (PresetsList&, const juce::String& columnName) override;

private:
    void selectionChanged (OneChooserList& list);
    void writeSelection (const OneChooserList& list);
    void showOfferedValues();
    void tellChanged();

    PresetsList& library;
    juce::ValueTree state;
    std::array<std::unique_ptr<OneChooserList>, 6> lists; // Categories, SubCategories, Genres, UserTags, Bank, Author
    std::array<OneChooserList*, numColumns> shownColumns {};
    float uiScale = 1.0f;
    bool applying = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetChooserTableComponent)
};
