#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The multisample editor's sample page. The look-and-feel draws the labels and scroll bars inside
// it in the editor's own colours; the page's contents belong to the multisample editor.
class PyxMultiSamplerEditorComponent : public juce::Component
{
public:
    PyxMultiSamplerEditorComponent() = default;
    ~PyxMultiSamplerEditorComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultiSamplerEditorComponent)
};
