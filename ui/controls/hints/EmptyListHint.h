#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The line an empty list or table shows in its middle, telling how to fill
// it. It lies over the list, takes no clicks and is drawn as a label.
class EmptyListHint : public juce::Label
{
public:
    explicit EmptyListHint (const juce::String& text);

    // Shown exactly while the list has nothing to show.
    void showWhenEmpty (bool empty);
    // Centred in area, a few lines high.
    void placeIn (juce::Rectangle<int> area);
};
