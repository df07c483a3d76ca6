/*
 * Sets the equaliser page's default colours for the graph and its labels, which EqComponent reads
 * back with findColour whenever its look changes.
 */
#include "ui/effects/eq/EQLookAndFeel.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

EQLookAndFeel::EQLookAndFeel()
{
    const juce::Colour light (0xfff5f5f5);
    // The alpha bytes are out of 255: 0x1a is about 10 % for the grid, 0x4c about 30 % for the
    // centre line, and 0x33 below is 20 % for the fill.
    setColour (PyxLookAndFeel::gridLinesColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
    setColour (PyxLookAndFeel::gridCenterLineColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x4c));
    setColour (PyxLookAndFeel::graphCountourColourId, light);
    setColour (PyxLookAndFeel::graphFillColourId, light.withAlpha ((juce::uint8) 0x33));
    setColour (PyxLookAndFeel::graphLabelsColourId, light);

    setColour (juce::Label::textColourId, light);
    setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff283d54));
    setColour (juce::Label::textWhenEditingColourId, light);
    setColour (juce::Label::outlineWhenEditingColourId, light);
}

EQLookAndFeel::~EQLookAndFeel() = default;
