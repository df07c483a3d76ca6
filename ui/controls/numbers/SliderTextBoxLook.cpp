/*
 * Sets a look on the labels among each slider's children, and sets it again whenever those
 * children change.
 */
#include "ui/controls/numbers/SliderTextBoxLook.h"

SliderTextBoxLook::SliderTextBoxLook (juce::LookAndFeel& lookToUse, std::initializer_list<juce::Slider*> slidersToDraw)
    : look (lookToUse),
      sliders (slidersToDraw)
{
    for (auto* slider : sliders)
    {
        giveTextBoxes (*slider, &look);
        slider->addComponentListener (this);
    }
}

SliderTextBoxLook::~SliderTextBoxLook()
{
    for (auto* slider : sliders)
    {
        // Listening stops first, so a change of children can no longer bring the look back.
        slider->removeComponentListener (this);
        giveTextBoxes (*slider, nullptr);
    }
}

void SliderTextBoxLook::componentChildrenChanged (juce::Component& slider)
{
    giveTextBoxes (slider, &look);
}

void SliderTextBoxLook::giveTextBoxes (juce::Component& slider, juce::LookAndFeel* lookToGive)
{
    // Boxes already in the look are skipped; a null look never compares equal, so it clears every
    // label.
    for (auto* child : slider.getChildren())
        if (auto* box = dynamic_cast<juce::Label*> (child); box != nullptr && &box->getLookAndFeel() != lookToGive)
            box->setLookAndFeel (lookToGive);
}
