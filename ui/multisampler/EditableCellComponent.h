#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An editable cell of the multisample zone table; the look-and-feel draws it
// in the editor's table font. The cell's editing belongs to the zone table.
class EditableCellComponent : public juce::Label
{
public:
    EditableCellComponent() = default;
    ~EditableCellComponent() override = default;
};
