/*
 * Shows two centred lines of text and an optional arrow pointing left. The public show methods
 * choose the wording and hand it to the private show, which fills the labels and sets the flag
 * that paint reads. The arrow is placed from the title's bounds, so its position depends on
 * resized.
 */
#include "ui/effects/display/LcdPageNotice.h"

#include "ui/controls/Palette.h"

LcdPageNotice::LcdPageNotice()
{
    setName ("lcdPageNotice");
    // Clicks go through the notice and its labels to whatever lies beneath.
    setInterceptsMouseClicks (false, false);

    for (auto* label : { &title, &hint })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    title.setColour (juce::Label::textColourId, pyx::palette::text);
    hint.setColour (juce::Label::textColourId, pyx::palette::textDim);
    showNothingOpen();
}

void LcdPageNotice::showOpenPage (const juce::String& pageTitle, const juce::String& tabName)
{
    show (pageTitle, "Click " + tabName.toUpperCase() + " again or an effect tab to return", true);
}

void LcdPageNotice::showCoveringPage (const juce::String& coverTitle, const juce::String& pageBeneath)
{
    show (coverTitle, pageBeneath.isEmpty() ? "Close it to return" : "Close it to return to " + pageBeneath.toUpperCase(),
          true);
}

void LcdPageNotice::showNothingOpen()
{
    show ("No page open", "Choose an effect tab below or a page above", false);
}

void LcdPageNotice::show (const juce::String& titleText, const juce::String& hintText, bool pointToPage)
{
    title.setText (titleText.toUpperCase(), juce::dontSendNotification);
    hint.setText (hintText, juce::dontSendNotification);
    pointsLeft = pointToPage;
    // The labels redraw themselves, but the arrow is drawn by paint, so a changed flag needs this
    // call.
    repaint();
}

// Two centred lines a little above the middle; the open page's arrow above them.
void LcdPageNotice::resized()
{
    // A height of 240 gives lines of 20, together filling y 100 to 140; below 144 the least height
    // of 12 applies.
    const auto line = juce::jmax (12, getHeight() / 12);
    auto area = getLocalBounds().reduced (juce::jmax (2, getWidth() / 40), 0);
    area = area.withSizeKeepingCentre (area.getWidth(), 2 * line);
    title.setBounds (area.removeFromTop (line));
    hint.setBounds (area);
}

void LcdPageNotice::paint (juce::Graphics& g)
{
    if (! pointsLeft)
        return;

    // A chevron towards the page, over the title.
    const auto size = (float) title.getHeight();
    const auto centre = juce::Point<float> ((float) getWidth() * 0.5f, (float) title.getY() - size);
    // With a title 20 high at y 100 the centre is at y 80; the arms end 5 to its right at y 71 and
    // 89, the tip 5 to its left.
    juce::Path chevron;
    chevron.startNewSubPath (centre.translated (size * 0.25f, -size * 0.45f));
    chevron.lineTo (centre.translated (-size * 0.25f, 0.0f));
    chevron.lineTo (centre.translated (size * 0.25f, size * 0.45f));
    g.setColour (pyx::palette::accent);
    g.strokePath (chevron, juce::PathStrokeType (juce::jmax (1.5f, size * 0.1f), juce::PathStrokeType::curved,
                                                 juce::PathStrokeType::rounded));
}
