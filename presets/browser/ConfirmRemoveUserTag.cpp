/*
 * Shows a tag's name with two buttons and reports the answer: a click stores it in `confirmed`,
 * then sends a change message.
 */
#include "presets/browser/ConfirmRemoveUserTag.h"

#include "ui/controls/Palette.h"

ConfirmRemoveUserTag::ConfirmRemoveUserTag()
{
    tagNameLabel.setJustificationType (juce::Justification::centred);
    tagNameLabel.setColour (juce::Label::textColourId, pyx::palette::text);
    addAndMakeVisible (tagNameLabel);

    for (auto* button : { &removeUserTagOkButton, &removeUserTagCancelButton })
    {
        button->setStripImage ({}, false);
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

ConfirmRemoveUserTag::~ConfirmRemoveUserTag()
{
    removeUserTagOkButton.removeListener (this);
    removeUserTagCancelButton.removeListener (this);
}

void ConfirmRemoveUserTag::buttonClicked (juce::Button* button)
{
    // Set before the message goes out, because the owner reads the answer from here; any button
    // but OK counts as no.
    confirmed = button == &removeUserTagOkButton;
    sendChangeMessage();
}
