/*
 * Stateless drawing helpers that take their font sizes from the height of the given area or row,
 * so the text follows the UI scale without a scale argument.
 */
#include "presets/browser/ValueListPainting.h"

#include "ui/controls/Palette.h"

namespace pyx::presets
{
juce::String titleOfColumn (const juce::String& column)
{
    if (column == "SubCategories") return "Sub Category";
    if (column == "UserTags") return "User Tags";
    if (column == "Genres") return "Genre";
    if (column == "Categories") return "Category";
    return column;
}

void paintValueListTitle (juce::Graphics& g, const juce::String& title, juce::Rectangle<int> area)
{
    g.setColour (pyx::palette::textDim);
    g.setFont (juce::Font ((float) area.getHeight() * 0.6f).withExtraKerningFactor (0.08f));
    g.drawText (title.toUpperCase(), area.reduced (4, 0), juce::Justification::centredLeft, true);
}

// Selection replaces the stripe of odd rows, while dimming applies on top of either and touches
// only the text. In a row 22 high the text starts at 7 (22 / 3) and is 11 narrower than the row,
// which leaves 4 free on the right.
void paintValueRow (juce::Graphics& g, const juce::String& text, int row, int width, int height, bool selected,
                    bool dimmed)
{
    if (selected)
        g.fillAll (pyx::palette::accent.withAlpha (0.35f));
    else if (row % 2 == 1)
        g.fillAll (juce::Colours::white.withAlpha ((juce::uint8) 8));

    const auto colour = selected ? juce::Colours::white : pyx::palette::text;
    g.setColour (dimmed ? colour.withAlpha ((juce::uint8) 128) : colour);
    g.setFont ((float) height * 0.6f);
    g.drawText (text, height / 3, 0, width - height / 2, height, juce::Justification::centredLeft, true);
}

void styleValueList (juce::ListBox& list)
{
    list.setColour (juce::ListBox::backgroundColourId, pyx::palette::recess);
    list.setOutlineThickness (0);
}
} // namespace pyx::presets
