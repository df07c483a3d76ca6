/*
 * Shows the library's filtered presets as a table and keeps the selected row on the library's
 * current preset. The table asks TableModel for rows and cells, and the model calls back here for
 * presets, star clicks and opened rows. Selection runs through the library both ways: a selected
 * row sets the current preset, and the library's message about a new one leads to showCurrentRow.
 */
#include "presets/browser/PresetListComponent.h"

#include "presets/browser/PresetListComponentTableModel.h"
#include "presets/browser/ProtectedPresets.h"
#include "ui/controls/Palette.h"

namespace
{
// The table's columns at UI scale 1: id, title, width.
struct ColumnSpec
{
    int id;
    const char* title;
    int width;
};

constexpr ColumnSpec columns[] = {
    { PresetListComponent::nameColumn, "PRESET", 380 },
    { PresetListComponent::categoryColumn, "CATEGORY", 140 },
    { PresetListComponent::ratingColumn, "RATING", 80 },
};
} // namespace

PresetListComponent::PresetListComponent (PresetsList& l)
    : refuseEdit (pyx::presets::explainShippedPresetRefusal),
      library (l),
      model (std::make_unique<TableModel> (*this, l))
{
    table.setModel (model.get());
    table.setColour (juce::ListBox::backgroundColourId, pyx::palette::recess);
    table.setOutlineThickness (0);
    table.setMultipleSelectionEnabled (false);

    for (const auto& column : columns)
        table.getHeader().addColumn (column.title, column.id, column.width, 30, -1,
                                     juce::TableHeaderComponent::visible | juce::TableHeaderComponent::sortable);

    // The header reports this order to the model asynchronously, and the model then sorts the
    // library by name.
    table.getHeader().setSortColumnId (nameColumn, true);
    addAndMakeVisible (table);
    library.addListener (this);
    followLibrary();
}

PresetListComponent::~PresetListComponent()
{
    library.removeListener (this);
    // The model is declared after the table and so destroyed before it; the table must let go of
    // it first.
    table.setModel (nullptr);
}

int PresetListComponent::ratingAfterClick (int rating, int star)
{
    // For a preset rated 3, star 5 gives 5 and star 3 gives 2; star 1 on a rating of 1 gives 0.
    return star == rating ? star - 1 : star;
}

void PresetListComponent::clickStar (int row, int star)
{
    const auto preset = presetAt (row);

    if (preset == nullptr || star < 1)
        return;

    if (pyx::presets::isShippedPreset (*preset, library.getPresetsRoot()))
    {
        refuseEdit (*preset);
        return;
    }

    preset->setRating (ratingAfterClick (preset->rating, star));
    // Updating the content has the model hand the new rating to the row's stars.
    table.updateContent();
}

OnePreset::Ptr PresetListComponent::presetAt (int row) const
{
    // The lock covers the range check and the read together. Row -1, which the table reports when
    // nothing is selected, gives none.
    const juce::ScopedLock sl (library.getLock());
    const auto& presets = library.getFilteredPresets();
    return juce::isPositiveAndBelow (row, presets.size()) ? presets.getUnchecked (row) : nullptr;
}

void PresetListComponent::followLibrary()
{
    // The row count is refreshed before a row is selected, since the filtered list may have grown
    // or shrunk.
    table.updateContent();
    showCurrentRow();
    table.repaint();
}

void PresetListComponent::showCurrentRow()
{
    const auto current = library.getCurrentPreset();
    const juce::ScopedLock sl (library.getLock());
    const auto row = library.getFilteredPresets().indexOf (current.get());

    if (row < 0)
        table.deselectAllRows();
    else
    {
        // Selecting can reach the model's selectedRowsChanged, which finds this preset current
        // already and does not set it again. That call takes the library's lock a second time on
        // this thread, which a juce::CriticalSection allows.
        table.selectRow (row, true, true);
        table.scrollToEnsureRowIsOnscreen (row);
    }
}

void PresetListComponent::openRow (int row)
{
    if (const auto preset = presetAt (row))
    {
        library.setCurrentPreset (preset);

        if (onRowOpened)
            onRowOpened();
    }
}

//==============================================================================
void PresetListComponent::setUiScale (float scale)
{
    table.setRowHeight (juce::roundToInt (22 * scale));
    table.setHeaderHeight (juce::roundToInt (24 * scale));

    // Widths start from the unscaled ones at every call, so repeated changes of scale do not add
    // up.
    for (const auto& column : columns)
        table.getHeader().setColumnWidth (column.id, juce::roundToInt (column.width * scale));
}

void PresetListComponent::resized()
{
    table.setBounds (getLocalBounds());
}
