#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Keeping the Standalone's window on its display. The window is the editor
// plus a frame (its title bar and options button, the system's border), so
// the largest UI scale that fits leaves room for the frame, and a window that
// grew is moved back inside the display's user area.
namespace pyx::window
{
// The largest UI scale, in whole percent, at which a design of the given size
// and the frame round it fit inside the user area.
int largestFittingPercent (juce::Rectangle<int> userArea, juce::BorderSize<int> frame, int designWidth,
                           int designHeight);

// The window moved as little as it takes to lie inside the user area; a
// window larger than the area keeps its top-left corner in it.
juce::Rectangle<int> keptInside (juce::Rectangle<int> window, juce::Rectangle<int> userArea);

// Moves a window on the desktop back inside the user area of its display
// (the system's border included); a window elsewhere stays where it is.
void keepOnItsDisplay (juce::Component& window);

// What lies round the component in its top-level window: the window's own
// parts and the system's border. Nothing when the component is the window.
juce::BorderSize<int> frameAround (const juce::Component& component);
} // namespace pyx::window
