#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How the browser's value lists (chooser columns, tag-editor columns) draw:
// a dim title over the list, rows striped, the selection in the accent
// colour, values no preset offers at half strength.
namespace pyx::presets
{
// The title a metadata column's list shows ("Genres" -> "Genre").
juce::String titleOfColumn (const juce::String& columnName);

void paintValueListTitle (juce::Graphics& g, const juce::String& title, juce::Rectangle<int> area);
void paintValueRow (juce::Graphics& g, const juce::String& text, int row, int width, int height, bool selected,
                    bool dimmed);

// A list box as the value lists show it: the recess colour, no outline.
void styleValueList (juce::ListBox& list);

inline constexpr int valueListTitleHeight = 20, valueRowHeight = 22;
} // namespace pyx::presets
