#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The keyboard under a multisample page's zone table that shows and edits
// the current zone's key range. The zone table's work fills it in.
class PyxKeyRangeMidiKeyboardComponent : public juce::Component
{
public:
    PyxKeyRangeMidiKeyboardComponent() = default;
    ~PyxKeyRangeMidiKeyboardComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxKeyRangeMidiKeyboardComponent)
};
