#include "presets/browser/PresetListComponent.h"

#include "presets/PresetSortKey.h"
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

int sortKeyOf (int columnId)
{
    switch (columnId)
    {
        case PresetListComponent::nameColumn: return PresetSortKey::byName;
        case PresetListComponent::ratingColumn: return PresetSortKey::byRating;
        default: return PresetSortKey::byCategory;
    }
}
} // namespace

PresetListComponent::PresetListComponent (PresetsList& l)
    : refuseEdit (pyx::presets::explainShippedPresetRefusal), library (l)
{
    table.setModel (this);
    table.setColour (juce::ListBox::backgroundColourId, pyx::palette::recess);
    table.setOutlineThickness (0);
    table.setMultipleSelectionEnabled (false);

    for (const auto& column : columns)
        table.getHeader().addColumn (column.title, column.id, column.width, 30, -1,
                                     juce::TableHeaderComponent::visible | juce::TableHeaderComponent::sortable);

    table.getHeader().setSortColumnId (nameColumn, true);
    addAndMakeVisible (table);
    library.addListener (this);
    followLibrary();
}

PresetListComponent::~PresetListComponent()
{
    library.removeListener (this);
}

int PresetListComponent::ratingAfterClick (int rating, int star)
{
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
    table.updateContent();
}

OnePreset::Ptr PresetListComponent::presetAt (int row) const
{
    const juce::ScopedLock sl (library.getLock());
    const auto& presets = library.getFilteredPresets();
    return juce::isPositiveAndBelow (row, presets.size()) ? presets.getUnchecked (row) : nullptr;
}

void PresetListComponent::followLibrary()
{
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
int PresetListComponent::getNumRows()
{
    const juce::ScopedLock sl (library.getLock());
    return library.getFilteredPresets().size();
}

void PresetListComponent::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    if (selected)
    {
        const auto& header = table.getHeader();
        g.setColour (pyx::palette::accent.withAlpha (0.35f));
        g.fillRect (0, 0, juce::jmin (width, header.getColumnWidth (nameColumn) + header.getColumnWidth (categoryColumn)),
                    height);
    }
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));
}

void PresetListComponent::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    const auto preset = presetAt (row);

    if (preset == nullptr || columnId == ratingColumn)
        return; // the rating cell draws itself

    const auto text = columnId == nameColumn ? preset->name
                                             : (preset->categories.isEmpty() ? juce::String() : preset->categories[0]);
    g.setColour (selected ? juce::Colours::white : pyx::palette::text);
    g.setFont ((float) height * 0.6f);
    g.drawText (text, height / 3, 0, width - height / 2, height, juce::Justification::centredLeft, true);
}

juce::Component* PresetListComponent::refreshComponentForCell (int row, int columnId, bool, juce::Component* existing)
{
    const auto preset = presetAt (row);

    if (columnId != ratingColumn || preset == nullptr)
    {
        delete existing;
        return nullptr;
    }

    auto* stars = dynamic_cast<RatingStarsComponent*> (existing);

    if (stars == nullptr)
    {
        delete existing;
        stars = new RatingStarsComponent();
        stars->onStarClicked = [this] (int starRow, int star) { clickStar (starRow, star); };
    }

    stars->show (row, preset->rating);
    return stars;
}

void PresetListComponent::cellDoubleClicked (int row, int, const juce::MouseEvent&)
{
    openRow (row);
}

void PresetListComponent::returnKeyPressed (int lastRowSelected)
{
    openRow (lastRowSelected);
}

void PresetListComponent::selectedRowsChanged (int lastRowSelected)
{
    if (const auto preset = presetAt (lastRowSelected); preset != nullptr && preset != library.getCurrentPreset())
        library.setCurrentPreset (preset);
}

void PresetListComponent::sortOrderChanged (int columnId, bool forwards)
{
    library.sortPresets (sortKeyOf (columnId), forwards);

    if (onSortChanged)
        onSortChanged();
}

//==============================================================================
void PresetListComponent::setUiScale (float scale)
{
    table.setRowHeight (juce::roundToInt (22 * scale));
    table.setHeaderHeight (juce::roundToInt (24 * scale));

    for (const auto& column : columns)
        table.getHeader().setColumnWidth (column.id, juce::roundToInt (column.width * scale));
}

void PresetListComponent::resized()
{
    table.setBounds (getLocalBounds());
}
