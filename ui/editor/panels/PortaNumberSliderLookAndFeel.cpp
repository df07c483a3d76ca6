/*
 * Scales the font's height on each call, leaving the stored font unchanged.
 */
#include "ui/editor/panels/PortaNumberSliderLookAndFeel.h"

juce::Font PortaNumberSliderLookAndFeel::getNumberFont (juce::Component&)
{
    return font.withHeight (font.getHeight() * scale);
}
