/*
 * Shows one line of text in an always-on-top bubble whose content size is zero while it is hidden.
 */
#include "ui/controls/meters/PopupBubbleComponent.h"

#include <cmath>

PopupBubbleComponent::PopupBubbleComponent (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    setAlwaysOnTop (true);
}

PopupBubbleComponent::~PopupBubbleComponent() = default;

void PopupBubbleComponent::visibilityChanged()
{
    isShown = isVisible();
}

void PopupBubbleComponent::getContentSize (int& width, int& height)
{
    // The 18 extra pixels leave about 9 on either side of the centred text.
    width = isShown ? (int) std::ceil (font.getStringWidthFloat (text)) + 18 : 0;
    height = isShown ? (int) (font.getHeight() * 1.6f) : 0;
}

void PopupBubbleComponent::paintContent (juce::Graphics& g, int width, int height)
{
    if (! isShown)
        return;

    g.setFont (font);
    // Needs a living owner, whose parents are searched for the colour too.
    g.setColour (owner->findColour (juce::TooltipWindow::textColourId, true));
    g.drawText (text, 0, 0, width, height, juce::Justification::centred, true);
}
