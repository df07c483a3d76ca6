/*
 * Builds the pop-up, lays its controls out in picture coordinates and turns a button click into
 * one call to the listeners. The buttons and the text are children of the picture, so their places
 * are relative to it and move along when it is centred. A click ends in buttonClicked, which opens
 * the page if asked, hides the pop-up and then reports the choice.
 */
#include "ui/editor/update/UpdateComponent.h"

UpdateComponent::UpdateComponent()
    : juce::Component ("UpdateComponent")
{
    addAndMakeVisible (updatePopupBackground);

    changeLogText.setReadOnly (true);
    changeLogText.setMultiLine (true, true);
    changeLogText.setCaretVisible (false);
    changeLogText.setWantsKeyboardFocus (false);
    changeLogText.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    changeLogText.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    changeLogText.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    changeLogText.setColour (juce::TextEditor::textColourId, juce::Colour (0xffd3d3d3));
    updatePopupBackground.addAndMakeVisible (changeLogText);

    for (auto* button : { &skipUpdateButton, &remindUpdateLaterButton, &updateNowButton })
    {
        button->addListener (this);
        updatePopupBackground.addAndMakeVisible (button);
    }
}

UpdateComponent::~UpdateComponent()
{
    for (auto* button : { &skipUpdateButton, &remindUpdateLaterButton, &updateNowButton })
        button->removeListener (this);
}

void UpdateComponent::setUpdateUrl (const juce::String& text)
{
    updateUrl = juce::URL (text);
}

// The controls lie on the picture, at fixed places scaled with it.
void UpdateComponent::resized()
{
    auto& background = updatePopupBackground;
    // When this moves the picture, childBoundsChanged calls resized again; the second pass finds
    // the picture already in place, so the recursion ends there.
    background.setTopLeftPosition (getWidth() / 2 - background.getWidth() / 2,
                                   getHeight() / 2 - background.getHeight() / 2);
    const auto s = background.getImageScale();
    // Coordinates are those of the unscaled picture: at a scale of 2 the skip button goes to 48,
    // 502 with a size of 144 by 36.
    const auto place = [&] (juce::Component& c, float x, float y, float w, float h) {
        c.setBounds (juce::roundToInt (x * s), juce::roundToInt (y * s), juce::roundToInt (w * s),
                     juce::roundToInt (h * s));
    };

    place (skipUpdateButton, 24, 251, 72, 18);
    place (remindUpdateLaterButton, 114, 251, 102, 18);
    place (updateNowButton, 238, 251, 72, 18);
    place (changeLogText, 27, 128, 280, 96);
    // The limit keeps the font height above zero even when the scale is 0.
    changeLogText.applyFontToAllText (juce::Font (juce::jlimit (0.1f, 10000.0f, std::round (12.0f * s))));
}

// A new picture (or its scale) moves the pop-up's controls with it.
void UpdateComponent::childBoundsChanged (juce::Component* child)
{
    if (child == &updatePopupBackground)
        resized();
}

void UpdateComponent::buttonClicked (juce::Button* button)
{
    if (button == &updateNowButton && ! updateUrl.isEmpty())
        updateUrl.launchInDefaultBrowser();

    setVisible (false);

    // A callback may remove listeners, so the index is cut back to the new size: with three
    // listeners, if the call at index 2 removes two, i becomes 1 and the loop goes on at 0.
    for (int i = listeners.size(); --i >= 0;)
    {
        listeners.getUnchecked (i)->updateChoiceMade (this, button == &updateNowButton,
                                                      button == &remindUpdateLaterButton, button == &skipUpdateButton);
        i = juce::jmin (i, listeners.size());
    }
}
