/*
 * Fills the section with one knob per entry of the equaliser's gain array, then the bypass switch
 * and the edit button. The knobs and the switch are given their parameters and the processor's
 * undo manager directly, while a click on the edit button comes back through buttonClicked and
 * leaves by the onEditEqualiser callback.
 */
#include "ui/editor/panels/PyxMasterComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/controls/strips/StripImageToggle.h"

PyxMasterComponent::PyxMasterComponent (PyxAudioProcessor& processor)
{
    setName ("MasterComponent");
    auto* undoManager = &processor.undoManager;
    const auto& equaliser = processor.rack->equaliser;

    for (int band = 0; band < (int) equaliser.gain.size(); ++band)
    {
        auto* knob = eqKnobs.add (new ParamSlider (equaliser.gain[(size_t) band], juce::Slider::RotaryVerticalDrag,
                                                   juce::Slider::NoTextBox, undoManager));
        addAndMakeVisible (knob);
        // The value bubble shows while dragging and not on hover, so the 2000 ms hover timeout has
        // no effect here.
        knob->setPopupDisplayEnabled (true, false, this, 2000);
        // Names count from 1: band 0 is "eqKnob1".
        knob->setName ("eqKnob" + juce::String (band + 1));
        knob->setRange (knob->getMinimum(), knob->getMaximum(), 0.01);
    }

    masterBypassEQButton = std::make_unique<ParamButton> ("masterBypassEQButton", new StripImageToggle ({}),
                                                          processor.EqActive, undoManager, true);
    addAndMakeVisible (*masterBypassEQButton);

    masterEditEQButton.addListener (this);
    addAndMakeVisible (masterEditEQButton);
}

PyxMasterComponent::~PyxMasterComponent()
{
    masterEditEQButton.removeListener (this);
}

void PyxMasterComponent::buttonClicked (juce::Button* button)
{
    if (button == &masterEditEQButton && onEditEqualiser != nullptr)
        onEditEqualiser();
}
