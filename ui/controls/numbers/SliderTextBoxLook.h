#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <vector>

// Draws the text boxes of some sliders in a look of their own while the
// sliders keep theirs (their knobs): a slider builds a new text box each
// time its look changes, and every new box takes this look again. The look
// and the sliders outlive this object; when it goes, the boxes go back to
// their sliders' look. Message thread.
class SliderTextBoxLook : private juce::ComponentListener
{
public:
    SliderTextBoxLook (juce::LookAndFeel& look, std::initializer_list<juce::Slider*> sliders);
    ~SliderTextBoxLook() override;

private:
    void componentChildrenChanged (juce::Component& component) override;
    static void giveTextBoxes (juce::Component& slider, juce::LookAndFeel* look);

    juce::LookAndFeel& look;
    const std::vector<juce::Slider*> sliders;

    JUCE_DECLARE_NON_COPYABLE (SliderTextBoxLook)
};
