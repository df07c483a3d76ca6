/*
 * Puts the mapping question for one slot and reports the click; slot is set by askFor and stays
 * readable beside the answer when the change message arrives.
 */
#include "ui/multisampler/MultisamplerMapAroundRootKeysDialogueComponent.h"

MultisamplerMapAroundRootKeysDialogueComponent::MultisamplerMapAroundRootKeysDialogueComponent()
{
    for (auto* button : { &mapAroundButton, &spreadButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

MultisamplerMapAroundRootKeysDialogueComponent::~MultisamplerMapAroundRootKeysDialogueComponent()
{
    mapAroundButton.removeListener (this);
    spreadButton.removeListener (this);
}

void MultisamplerMapAroundRootKeysDialogueComponent::askFor (int slotToLoad)
{
    slot = slotToLoad;
    setVisible (true);
    toFront (true);
}

void MultisamplerMapAroundRootKeysDialogueComponent::buttonClicked (juce::Button* button)
{
    if (button != &mapAroundButton && button != &spreadButton)
        return;

    // Stored before the message is sent, because listeners read the answer from here; false means
    // spreading.
    mapAroundRootKeys = button == &mapAroundButton;
    setVisible (false);
    sendChangeMessage();
}
