#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The column view of the wavetable and sample browser. The look-and-feel gives the labels inside
// it, and its column combo boxes, the browser's title font; the columns themselves belong to the
// browser.
class PyxOscColumnBrowser : public juce::Component
{
public:
    PyxOscColumnBrowser() = default;
    ~PyxOscColumnBrowser() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxOscColumnBrowser)
};
