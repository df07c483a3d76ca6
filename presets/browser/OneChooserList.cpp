#include "presets/browser/OneChooserList.h"

#include "ui/controls/Palette.h"

namespace
{
constexpr int headerHeight = 20;
} // namespace

OneChooserList::OneChooserList (PresetsList& l, const juce::String& column, const juce::String& t)
    : library (l), columnName (column), title (t)
{
    setName ("chooser" + column);
    list.setModel (this);
    list.setMultipleSelectionEnabled (true);
    list.setColour (juce::ListBox::backgroundColourId, pyx::palette::recess);
    list.setOutlineThickness (0);
    addAndMakeVisible (list);
    refresh();
}

void OneChooserList::refresh()
{
    values = library.getAllValues (columnName);
    values.removeEmptyStrings();
    values.sort (false);
    list.updateContent();
    showSelection();
    list.repaint();
}

juce::StringArray& OneChooserList::filterSelection()
{
    auto& filter = library.getFilter();

    if (columnName == "Bank") return filter.selectedBanks;
    if (columnName == "Genres") return filter.selectedGenres;
    if (columnName == "SubCategories") return filter.selectedSubCategories;
    if (columnName == "UserTags") return filter.selectedUserTags;
    if (columnName == "Author") return filter.selectedAuthors;
    return filter.selectedCategories;
}

juce::StringArray OneChooserList::getSelectedValues() const
{
    return const_cast<OneChooserList*> (this)->filterSelection();
}

void OneChooserList::setSelectedValues (const juce::StringArray& wanted)
{
    juce::StringArray chosen;

    for (const auto& value : values)
        if (wanted.contains (value, true))
            chosen.add (value);

    if (chosen == filterSelection())
        return;

    filterSelection() = chosen;
    library.getFilter().sendChangeMessage();
    showSelection();
}

void OneChooserList::clickRow (int row, bool toggle)
{
    if (row <= 0)
    {
        setSelectedValues ({});
        return;
    }

    const auto value = values[row - 1];
    auto chosen = getSelectedValues();

    if (! toggle)
        chosen = juce::StringArray (value);
    else if (chosen.contains (value))
        chosen.removeString (value);
    else
        chosen.add (value);

    setSelectedValues (chosen);
    showSelection();
}

void OneChooserList::showSelection()
{
    juce::SparseSet<int> rows;
    const auto chosen = getSelectedValues();

    for (int i = 0; i < values.size(); ++i)
        if (chosen.contains (values[i]))
            rows.addRange ({ i + 1, i + 2 });

    if (rows.isEmpty())
        rows.addRange ({ 0, 1 });

    list.setSelectedRows (rows, juce::dontSendNotification);
}

bool OneChooserList::isRowDimmed (int row) const
{
    // Until the filter first changes after a scan the library offers nothing:
    // then every value is there to choose.
    const auto offered = library.getOfferedValues (columnName);
    return row > 0 && ! offered.isEmpty() && ! offered.contains (values[row - 1]);
}

int OneChooserList::getNumRows()
{
    return values.size() + 1;
}

void OneChooserList::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (selected)
        g.fillAll (pyx::palette::accent.withAlpha (0.35f));
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));

    const auto colour = selected ? juce::Colours::white : pyx::palette::text;
    g.setColour (isRowDimmed (row) ? colour.withAlpha ((juce::uint8) 128) : colour);
    g.setFont ((float) height * 0.6f);
    g.drawText (row == 0 ? juce::String ("All") : values[row - 1], height / 3, 0, width - height / 2, height,
                juce::Justification::centredLeft, true);
}

void OneChooserList::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    clickRow (row, e.mods.isCommandDown());
}

void OneChooserList::paint (juce::Graphics& g)
{
    const auto header = getLocalBounds().removeFromTop (juce::roundToInt (headerHeight * uiScale));
    g.setColour (pyx::palette::textDim);
    g.setFont (juce::Font ((float) header.getHeight() * 0.6f).withExtraKerningFactor (0.08f));
    g.drawText (title.toUpperCase(), header.reduced (4, 0), juce::Justification::centredLeft, true);
}

void OneChooserList::resized()
{
    auto area = getLocalBounds();
    area.removeFromTop (juce::roundToInt (headerHeight * uiScale));
    list.setBounds (area);
}

void OneChooserList::setUiScale (float scale)
{
    uiScale = scale;
    list.setRowHeight (juce::roundToInt (22 * scale));
    resized();
}
