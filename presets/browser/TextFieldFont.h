#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::presets
{
// Sizes a text field's font to the height the skin gave it, so its text
// follows the UI scale.
inline void fitTextFieldFont (juce::TextEditor& field)
{
    field.applyFontToAllText (juce::Font ((float) field.getHeight() * 0.62f));
}
} // namespace pyx::presets
