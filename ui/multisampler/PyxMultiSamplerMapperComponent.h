#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The multisample editor's mapper page. The look-and-feel draws the labels inside it in the
// editor's own label colour; the page's contents belong to the multisample editor.
class PyxMultiSamplerMapperComponent : public juce::Component
{
public:
    PyxMultiSamplerMapperComponent() = default;
    ~PyxMultiSamplerMapperComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultiSamplerMapperComponent)
};
