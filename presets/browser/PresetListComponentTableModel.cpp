/*
 * Answers the table's questions from the library's filtered list and turns its events into calls
 * on the library or the owning component. Presets are looked up by row number through presetAt
 * when they are needed, so a row that has left the list draws no text and opens nothing. Name and
 * category cells are painted, while rating cells hold a child component that the table keeps and
 * hands back for reuse.
 */
#include "presets/browser/PresetListComponentTableModel.h"

#include "presets/PresetSortKey.h"
#include "presets/browser/BrowserRowLook.h"

namespace
{
int sortKeyOf (int columnId)
{
    switch (columnId)
    {
        case PresetListComponent::nameColumn: return PresetSortKey::byName;
        case PresetListComponent::ratingColumn: return PresetSortKey::byRating;
        // Any other id, the category column's among them, sorts by category.
        default: return PresetSortKey::byCategory;
    }
}
} // namespace

PresetListComponent::TableModel::TableModel (PresetListComponent& o, PresetsList& l) : owner (o), presetsList (l) {}

int PresetListComponent::TableModel::getNumRows()
{
    const juce::ScopedLock sl (presetsList.getLock());
    return presetsList.getFilteredPresets().size();
}

// The selected row is lit across every column, under the stars too.
void PresetListComponent::TableModel::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    if (selected)
        g.fillAll (BrowserRowLook::of (owner.table).selection);
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));
}

void PresetListComponent::TableModel::paintCell (juce::Graphics& g, int row, int columnId, int width, int height,
                                                 bool selected)
{
    const auto preset = owner.presetAt (row);

    if (preset == nullptr || columnId == ratingColumn)
        return; // the rating cell draws itself

    // A preset with several categories shows the first one; one with none gives an empty text.
    const auto text = columnId == nameColumn ? preset->name
                                             : (preset->categories.isEmpty() ? juce::String() : preset->categories[0]);
    const auto look = BrowserRowLook::of (owner.table);
    look.drawText (g, text, selected ? look.selectedText : look.text, { height / 3, 0, width - height / 2, height });
}

juce::Component* PresetListComponent::TableModel::refreshComponentForCell (int row, int columnId, bool,
                                                                           juce::Component* existing)
{
    const auto preset = owner.presetAt (row);

    if (columnId != ratingColumn || preset == nullptr)
    {
        // The table gives up ownership of the old component with this call, so one that is not
        // returned must be deleted here.
        delete existing;
        return nullptr;
    }

    // Stars may come back for another row: show gives them the new row and rating, and the
    // callback, set once, takes the row as an argument instead of capturing it.
    auto* stars = dynamic_cast<RatingStarsComponent*> (existing);

    if (stars == nullptr)
    {
        delete existing;
        stars = new RatingStarsComponent();
        stars->onStarClicked = [this] (int starRow, int star) { owner.clickStar (starRow, star); };
    }

    stars->show (row, preset->rating);
    return stars;
}

void PresetListComponent::TableModel::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    owner.openRow (row);
}

void PresetListComponent::TableModel::returnKeyPressed (int lastRowSelected)
{
    owner.openRow (lastRowSelected);
}

void PresetListComponent::TableModel::selectedRowsChanged (int lastRowSelected)
{
    const auto preset = owner.presetAt (lastRowSelected);

    // Row -1, after a deselect, gives no preset and leaves the current one in place. Skipping the
    // preset that is already current keeps showCurrentRow's own selecting from setting it again.
    if (preset != nullptr && preset != presetsList.getCurrentPreset())
        presetsList.setCurrentPreset (preset);
}

void PresetListComponent::TableModel::sortOrderChanged (int columnId, bool forwards)
{
    // The library is told to sort before onSortChanged runs, so the owner's listener hears of the
    // order after it was requested.
    presetsList.sortPresets (sortKeyOf (columnId), forwards);

    if (owner.onSortChanged)
        owner.onSortChanged();
}
