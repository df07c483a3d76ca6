#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::test
{
// Paints a component (with its children) into a new transparent ARGB image
// of its size, without a window.
juce::Image paintToImage (juce::Component& component, float scale = 1.0f);

// An image of width × height whose frames, each frameW × frameH from the top
// left, are filled row by row with the given colours (the rest stays clear).
juce::Image makeFramedImage (int width, int height, int frameW, int frameH, const juce::Array<juce::Colour>& colours);

// How many different colours an image's pixels hold: 1 for a plain area.
int countColours (const juce::Image& image);
} // namespace pyx::test
