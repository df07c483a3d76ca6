#pragma once

#include "tools/skin/SkinLayoutTable.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace pyx::skin
{
// The file an image of a generated canvas or highlight has beside its layout.
juce::String generatedImageName (const LayoutRow& row, int scale);

// The layout file of a table: for the main layout the skin's colours, fonts
// and sub-layout folders first, then the background and one "comp" entry per
// named row, with the image its control takes (control images lie in the
// skin folder, generated ones beside the layout file).
std::unique_ptr<juce::XmlElement> makeLayoutXml (const LayoutTable& table);
} // namespace pyx::skin
