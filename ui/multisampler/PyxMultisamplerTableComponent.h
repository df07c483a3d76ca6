#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The multisample zone table. The look-and-feel centres its header titles when asked and draws
// them in the table's own font and colour; the table's rows, cells and sorting belong to the
// multisample editor.
class PyxMultisamplerTableComponent : public juce::Component
{
public:
    PyxMultisamplerTableComponent() = default;
    ~PyxMultisamplerTableComponent() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultisamplerTableComponent)
};
