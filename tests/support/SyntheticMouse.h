#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::test
{
// Mouse events made by hand and handed straight to a component, for controls
// tested without a window. The positions are in the component's coordinates.
juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position,
                                 juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                 juce::Point<float> downPosition = {}, int numberOfClicks = 1);

// A press, a drag through each of the given points and a release.
void dragThrough (juce::Component& component, juce::Point<float> from, const juce::Array<juce::Point<float>>& points);

// A press with the given modifiers and its release at the same place.
void click (juce::Component& component, juce::Point<float> at,
            juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
} // namespace pyx::test
