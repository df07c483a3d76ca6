#pragma once

#include "tools/skin/SkinLayoutTable.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace pyx::skin
{
// Where a row is drawn: on the layout's background (no canvas page) or on
// the image of the page it lies in, at a position inside that canvas.
struct RowPlacement
{
    const LayoutRow* page = nullptr;
    juce::Rectangle<int> area;
};

// Finds each row's parent by name among the table's rows; a row whose parent
// the table does not hold, or that lies in a layer outside its pages, has no
// place on any canvas.
std::optional<RowPlacement> placeRow (const LayoutTable& table, const LayoutRow& row);

// The rows of a table's merged layout file, each table's rows after the
// previous ones.
std::vector<LayoutTable> mergeByFile (const std::vector<LayoutTable>& tables);
} // namespace pyx::skin
