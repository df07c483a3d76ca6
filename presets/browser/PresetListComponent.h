#pragma once

#include "presets/PresetsList.h"
#include "presets/browser/RatingStarsComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The browser page's preset table: the library's filtered presets with their
// name, category and rating as five stars (a RatingStarsComponent in each
// rating cell), its rows drawn and answered by its TableModel. Selecting a
// row makes it the library's current preset, which the preset bar loads; a
// double-click or Enter loads it and closes the page. The headers sort the
// filtered list. A click on the stars rewrites the file's rating, except for
// a shipped preset, which is refused with a message. Message thread only.
class PresetListComponent : public juce::Component,
                            public PresetsList::Listener
{
public:
    class TableModel;

    enum ColumnId { ratingColumn = 1, nameColumn = 2, categoryColumn = 3 };

    explicit PresetListComponent (PresetsList& library);
    ~PresetListComponent() override;

    // The rating a click on star (1..5) gives a preset rated `rating`: the
    // star's number, one less on the highest lit star.
    static int ratingAfterClick (int rating, int star);

    void clickStar (int row, int star);
    // Selects the library's current preset's row and scrolls it into view.
    void showCurrentRow();

    // Called when a double-click or Enter has loaded a row.
    std::function<void()> onRowOpened;
    // Called after the user or a restored state changed the sort.
    std::function<void()> onSortChanged;
    // Tells the user why a shipped preset's rating stays.
    std::function<void (const OnePreset&)> refuseEdit;

    juce::TableListBox& getTable() noexcept { return table; }
    void setUiScale (float scale);

    void presetsListChanged (PresetsList&) override { followLibrary(); }
    void presetsListSorted (PresetsList&) override { followLibrary(); }
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr&) override { showCurrentRow(); }

    void resized() override;

private:
    // The preset of a row of the filtered list; none past its end or before a scan.
    OnePreset::Ptr presetAt (int row) const;
    void followLibrary();
    // Makes the row's preset the current one and tells onRowOpened.
    void openRow (int row);

    PresetsList& library;
    juce::TableListBox table;
    std::unique_ptr<TableModel> model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetListComponent)
};
