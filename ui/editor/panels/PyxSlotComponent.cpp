/*
 * Wraps a page with a switch and a close button laid over it. The page fills the frame, and a
 * close click is turned into a change message without the frame hiding itself.
 */
#include "ui/editor/panels/PyxSlotComponent.h"

#include "ui/controls/strips/StripImageToggle.h"

#include <cmath>

PyxSlotComponent::PyxSlotComponent (const juce::String& prefix, juce::Component* page, PluginParameter* parameter)
    : content (page)
{
    addAndMakeVisible (*content);

    onOffButton = std::make_unique<ParamButton> (prefix + "OffOnButton", new StripImageToggle ({}), parameter, nullptr);
    addAndMakeVisible (*onOffButton);

    closeButton = std::make_unique<juce::TextButton>();
    addAndMakeVisible (*closeButton);
    closeButton->setTriggeredOnMouseDown (true);
    closeButton->setName (prefix + "CloseButton");
    closeButton->addListener (this);
}

PyxSlotComponent::~PyxSlotComponent()
{
    closeButton->removeListener (this);
}

// Hands the frame's look to the page explicitly.
void PyxSlotComponent::lookAndFeelChanged()
{
    content->setLookAndFeel (&getLookAndFeel());
}

// The close button: a tenth of the width wide and a quarter of that high.
void PyxSlotComponent::resized()
{
    content->setBounds (getLocalBounds());
    // At a width of 700 the button is 70 wide and, by integer division, 17 high.
    const auto b = (int) std::nearbyint ((float) getWidth() * 0.1f);
    closeButton->setBounds (getWidth() - b, 0, b, b / 4);
}

void PyxSlotComponent::buttonClicked (juce::Button* button)
{
    // The message is delivered asynchronously, after this click has been handled.
    if (button == closeButton.get())
        sendChangeMessage();
}
