/*
 * Stays hidden until its owner reports an empty list.
 */
#include "ui/controls/hints/EmptyListHint.h"

EmptyListHint::EmptyListHint (const juce::String& text) : juce::Label ({}, text)
{
    setJustificationType (juce::Justification::centred);
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void EmptyListHint::showWhenEmpty (bool empty)
{
    setVisible (empty);
}

void EmptyListHint::placeIn (juce::Rectangle<int> area)
{
    // A third of the height in pixels, at least 1: 90 gives 30, 2 gives 1. An empty area still
    // yields 0.
    const auto lines = juce::jmax (1, area.getHeight() / 3);
    setBounds (area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), lines)));
}
