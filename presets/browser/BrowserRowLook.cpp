/*
 * Collects a list's row colours and font from its look-and-feel and draws row text with them; of()
 * looks them up anew on each call.
 */
#include "presets/browser/BrowserRowLook.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

BrowserRowLook BrowserRowLook::of (const juce::Component& list)
{
    // The cast gives null under any other look-and-feel, which selects the default font below.
    const auto* look = dynamic_cast<const PyxLookAndFeel*> (&list.getLookAndFeel());
    return { list.findColour (PyxLookAndFeel::rowTextColourId), list.findColour (PyxLookAndFeel::selectedRowTextColourId),
             list.findColour (PyxLookAndFeel::selectedRowColourId),
             look != nullptr ? look->presetsBrowsersFont : juce::Font() };
}

void BrowserRowLook::drawText (juce::Graphics& g, const juce::String& rowText, juce::Colour colour,
                               juce::Rectangle<int> area) const
{
    g.setColour (colour);
    g.setFont (font);
    g.drawFittedText (rowText, area, juce::Justification::centredLeft, 1, 0.9f);
}
