/*
 * Only sets up colours and one flag in the constructor; all drawing is inherited.
 */
#include "ui/controls/numbers/ArpLookAndFeel.h"

ArpLookAndFeel::ArpLookAndFeel()
{
    // A box with no value colour of its own asks its parents first and uses the slider colours set
    // here last.
    valueColourFromAncestors = true;

    const juce::Colour light (0xfff5f5f5);
    setColour (juce::Label::textColourId, light);
    setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff283d54));
    setColour (juce::Label::textWhenEditingColourId, light);
    setColour (juce::Label::outlineWhenEditingColourId, light);
    setColour (juce::TextEditor::highlightedTextColourId, light);
    setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff657484));
    setColour (juce::Slider::textBoxTextColourId, light);
}

ArpLookAndFeel::~ArpLookAndFeel() = default;
