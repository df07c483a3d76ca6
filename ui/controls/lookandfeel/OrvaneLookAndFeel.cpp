/*
 * Draws sliders, meters and bar-slider backgrounds, choosing at each slider call between a skin
 * image and the V3 drawing. The choice rests on a cast to StripImageSlider, plus a check of the
 * image or frame in the background and rotary methods. A linear slider's background and thumb are
 * separate calls, tied together by getSliderThumbRadius, which centres the image on the slider
 * position. Meters go from level to proportion to pixels, with drawPeakMeter counting the lit bars
 * and paintMeter filling them.
 */
#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"

#include "ui/controls/lookandfeel/MenuWindowRepaint.h"
#include "ui/controls/strips/StripImageSlider.h"

OrvaneLookAndFeel::OrvaneLookAndFeel()
{
    // Transparent, so whatever lies behind the bar sliders and meters shows until an owner sets
    // other colours.
    setColour (multiSliderBackgroundColourId, juce::Colour (0x00000000));
    setColour (PeakMeterComponent::backgroundColourId, juce::Colour (0x00000000));
    setColour (PeakMeterComponent::meterColourId, juce::Colour (0xff3e7180));
}

OrvaneLookAndFeel::~OrvaneLookAndFeel() = default;

void OrvaneLookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    pyx::menus::repaintBelowWhenDeleted (window);
}

bool OrvaneLookAndFeel::isVerticalStyle (juce::Slider::SliderStyle style)
{
    // Styles not listed count as horizontal, the rotary ones among them.
    return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
        || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
}

void OrvaneLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float minSliderPos, float maxSliderPos,
                                                    juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // A strip slider whose image is not valid still gets the V3 groove.
    if (auto* strip = dynamic_cast<StripImageSlider*> (&slider); strip != nullptr && strip->stripImage.isValid())
        return;

    juce::LookAndFeel_V3::drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                                      style, slider);
}

void OrvaneLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle style, juce::Slider& slider)
{
    auto* strip = dynamic_cast<StripImageSlider*> (&slider);

    if (strip == nullptr)
    {
        juce::LookAndFeel_V3::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                                     style, slider);
        return;
    }

    // sliderPos is the thumb's centre, so the radius is taken off to get the image's leading edge.
    // A high-resolution image 40 pixels high, at scale 1 on a vertical slider, has radius 10 and
    // is drawn 20 high: position 100 puts it from 90 to 110.
    const auto r = (float) getSliderThumbRadius (slider);
    const auto& image = strip->stripImage;
    // High-resolution images hold two pixels for each one drawn, so both sides are halved after
    // scaling.
    const auto d = strip->highResolution ? 2 : 1;
    const auto destW = juce::roundToInt ((float) image.getWidth() * strip->imageScale) / d;
    const auto destH = juce::roundToInt ((float) image.getHeight() * strip->imageScale) / d;
    const auto vertical = isVerticalStyle (style);
    const auto destX = vertical ? x : (int) (sliderPos - r);
    const auto destY = vertical ? (int) (sliderPos - r) : y;

    // Images take the current colour's opacity: the track's fill may be clear.
    g.setOpacity (1.0f);
    g.drawImage (image, destX, destY, destW, destH, 0, 0, image.getWidth(), image.getHeight());
}

void OrvaneLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    auto* strip = dynamic_cast<StripImageSlider*> (&slider);
    // An empty frame stands both for a slider that is no strip slider and for a strip that yields
    // no frame, so one test covers the two.
    const auto frame = strip != nullptr ? strip->getFrameArea (sliderPosProportional) : juce::Rectangle<int>();

    // A slider without a usable strip keeps the plain framework knob.
    if (frame.isEmpty())
    {
        juce::LookAndFeel_V3::drawRotarySlider (g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                                rotaryEndAngle, slider);
        return;
    }

    // strip cannot be null here, since a null one gave an empty frame and returned above.
    g.drawImage (strip->stripImage, 0, 0, width, height, frame.getX(), frame.getY(), frame.getWidth(), frame.getHeight());
}

int OrvaneLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    if (auto* strip = dynamic_cast<StripImageSlider*> (&slider))
    {
        // Measured along the thumb's travel: the image's height on a vertical slider, its width
        // otherwise.
        const auto n = isVerticalStyle (slider.getSliderStyle()) ? strip->stripImage.getHeight()
                                                                 : strip->stripImage.getWidth();
        // Half of the drawn size, which in high resolution is a quarter of the image: 40 pixels
        // give 10, not 20.
        return strip->highResolution ? n / 4 : n / 2;
    }

    // A plain slider of 100 by 20 gets 7 + 2 = 9, one of 100 by 8 gets 4 + 2 = 6.
    return juce::jmin (7, slider.getWidth() / 2, slider.getHeight() / 2) + 2;
}

//==============================================================================
float OrvaneLookAndFeel::getMeterProportion (const PeakMeterComponent& meter, float levelDb)
{
    // With a range of -60 to 0 dB, -15 gives 45 / 60 = 0.75, anything below -60 gives 0 and +6
    // gives 1.1. The two ends must differ, as their distance is the divisor.
    return juce::jmax (0.0f, levelDb - meter.getMinDb()) / (meter.getMaxDb() - meter.getMinDb());
}

void OrvaneLookAndFeel::paintMeter (juce::Graphics& g, PeakMeterComponent& meter, float levelDb, int litBars)
{
    const auto p = getMeterProportion (meter, levelDb);
    const auto colour = meter.findColour (PeakMeterComponent::meterColourId, false);
    const auto width = meter.getWidth();
    const auto height = meter.getHeight();
    g.setColour (colour);

    // Taller than wide means a vertical meter, which ignores litBars; a square one is drawn as a
    // row of bars.
    if (width < height)
    {
        // At 0.75 and a height of 100 the fill runs from 25 down to 100. A proportion above 1
        // makes top negative, and the part above the meter is clipped.
        const auto top = juce::roundToInt ((1.0f - p) * (float) height);

        if (top < height)
            g.fillRect (0, top, width, height - top);

        return;
    }

    int x = 0;

    // Bars sit on even columns with a clear column between. For width 10 and litBars 3, columns 0,
    // 2 and 4 are lit, and 6 and 8 are dimmed below. The width test stops a count larger than the
    // meter holds.
    for (; x < 2 * litBars && x < width; x += 2)
        g.fillRect (x, 0, 1, height);

    // Halves red, green and blue but keeps the alpha, so a transparent meter colour stays as
    // transparent in the unlit bars.
    g.setColour (juce::Colour ((juce::uint8) (colour.getRed() / 2), (juce::uint8) (colour.getGreen() / 2),
                               (juce::uint8) (colour.getBlue() / 2), colour.getAlpha()));

    for (x = 2 * litBars; x < width; x += 2)
        g.fillRect (x, 0, 1, height);
}

void OrvaneLookAndFeel::fillMultiSliderBackground (juce::Graphics& g)
{
    g.setColour (findColour (multiSliderBackgroundColourId));
    // Covers only the region being repainted, so the slider's size is not needed.
    g.fillRect (g.getClipBounds());
}

void OrvaneLookAndFeel::drawPeakMeter (juce::Graphics& g, PeakMeterComponent& meter, float, float levelDb)
{
    const auto p = getMeterProportion (meter, levelDb);
    // The bracket counts the bars that fit: width 10 gives 9 / 2 + 1 = 5, and at 0.75 that rounds
    // 3.75 to 4 lit bars. The linear level is not used.
    paintMeter (g, meter, levelDb, juce::roundToInt (p * (float) ((meter.getWidth() - 1) / 2 + 1)));
}
