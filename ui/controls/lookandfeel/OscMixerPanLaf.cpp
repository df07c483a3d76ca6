/*
 * Paints a slider by placing one image at its current position, with nothing drawn behind it.
 */
#include "ui/controls/lookandfeel/OscMixerPanLaf.h"

#include "ui/controls/strips/StripImageSlider.h"

OscMixerPanLaf::OscMixerPanLaf() = default;
OscMixerPanLaf::~OscMixerPanLaf() = default;

void OscMixerPanLaf::drawLinearSlider (juce::Graphics& g, int x, int y, int, int, float sliderPos, float, float,
                                       juce::Slider::SliderStyle style, juce::Slider& slider)
{
    auto* strip = dynamic_cast<StripImageSlider*> (&slider);

    if (strip == nullptr)
        return;

    const auto r = (float) getSliderThumbRadius (slider);
    const auto& image = strip->stripImage;
    // A high-resolution image holds two pixels per drawn unit, so one 40 pixels wide is drawn 20
    // wide.
    const auto d = strip->highResolution ? 2 : 1;
    const auto vertical = isVerticalStyle (style);
    // Along its travel the image starts one thumb radius before the position, so it is centred
    // there when its drawn length is twice that radius.
    const auto destX = vertical ? x : (int) (sliderPos - r);
    const auto destY = vertical ? (int) (sliderPos - r) : y;
    g.drawImage (image, destX, destY, image.getWidth() / d, image.getHeight() / d, 0, 0, image.getWidth(), image.getHeight());
}

void OscMixerPanLaf::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                                 juce::Slider::SliderStyle, juce::Slider&)
{
}
