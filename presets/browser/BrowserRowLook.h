#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How the browser's lists draw a row's text, from the skin through the list's
// look-and-feel: the row colours "rowTextColour", "selectedRowTextColour" and
// "selectedRowColour", and the product look-and-feel's browser font (the
// skin's "presetsBrowsersFont" at the UI scale), or the framework's default
// font under another look-and-feel. Message thread only.
struct BrowserRowLook
{
    juce::Colour text, selectedText, selection;
    juce::Font font;

    static BrowserRowLook of (const juce::Component& list);

    // A row's text in the colour given and the font, in the row's text area:
    // one line, squeezed a little before it is shortened.
    void drawText (juce::Graphics& g, const juce::String& rowText, juce::Colour colour, juce::Rectangle<int> area) const;
};
