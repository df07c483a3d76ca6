/*
 * Connects the dialog to its two buttons and turns a press of either into a stored answer and a
 * change message.
 */
#include "ui/skin/ConfirmOverwriteMSComponent.h"

ConfirmOverwriteMSComponent::ConfirmOverwriteMSComponent()
{
    for (auto* button : { &confirmSaveButton, &confirmCancelButton })
    {
        button->setStripImage ({}, false);
        addAndMakeVisible (*button);
        button->addListener (this);
    }
}

ConfirmOverwriteMSComponent::~ConfirmOverwriteMSComponent()
{
    confirmSaveButton.removeListener (this);
    confirmCancelButton.removeListener (this);
}

void ConfirmOverwriteMSComponent::buttonClicked (juce::Button* button)
{
    // Stored first, because the message is delivered later and listeners read the answer then.
    confirmed = (button == &confirmSaveButton);
    sendChangeMessage();
}
