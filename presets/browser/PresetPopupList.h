#pragma once

#include "presets/PresetsList.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The preset bar's popup list: every preset of the library in a submenu per
// bank and, inside it, per category, in library order; a preset without a
// category is left out. Item ids count from 1 in menu order, and each maps
// to its entry only while the library is unchanged since the list was built,
// so a menu left open over a rescan loads nothing. Message thread only.
class PresetPopupList
{
public:
    void rebuild (const PresetsList& library);

    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    int getNumItems() const noexcept { return libraryIndices.size(); }
    int getGeneration() const noexcept { return generation; }

    // The entry of item id (1 .. getNumItems()); none when the library was
    // rebuilt since, or for an id outside the list.
    OnePreset::Ptr entryFor (const PresetsList& library, int itemId) const;

    // The item a step of delta (-1 or +1) from item reaches, wrapping round
    // at both ends; 0 for an empty list.
    static int stepped (int item, int delta, int numItems);

private:
    juce::PopupMenu menu;
    juce::Array<int> libraryIndices; // item id - 1 -> index in the library's presets
    int generation = -1;
};
