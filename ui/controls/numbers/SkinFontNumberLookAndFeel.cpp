/*
 * Works out the font at each request, so a new font or scale applies from the next one without
 * rebuilding anything.
 */
#include "ui/controls/numbers/SkinFontNumberLookAndFeel.h"

#include "ui/controls/fonts/SharedFonts.h"

SkinFontNumberLookAndFeel::SkinFontNumberLookAndFeel() : font (acquireSharedFonts()->displayFont)
{
    // The member holds its own copy of the font by now.
    releaseSharedFonts();
}

SkinFontNumberLookAndFeel::~SkinFontNumberLookAndFeel() = default;

juce::Font SkinFontNumberLookAndFeel::getNumberFont (juce::Component&)
{
    return font.withHeight (font.getHeight() * scale);
}

juce::Font SkinFontNumberLookAndFeel::getLabelFont (juce::Label& label)
{
    if (auto* slider = label.findParentComponentOfClass<juce::Slider>())
        return getNumberFont (*slider);

    // Font 20, label 14, scale 1.5: the result is 21 high.
    return font.withHeight (juce::jmin ((float) label.getHeight(), font.getHeight()) * scale);
}
