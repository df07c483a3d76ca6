// The slider drawing of the editor look-and-feel.
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include "core/dsp/NoteNames.h"
#include "ui/controls/Palette.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/controls/lookandfeel/LookRole.h"

#include <cmath>

namespace
{
// The marker look is opted into by a "threshold" property on the slider. An absent property reads
// as false, so other sliders keep the ordinary drawing.
bool isThresholdMarker (juce::Slider& slider)
{
    return (bool) slider.getProperties().getWithDefault ("threshold", false);
}

// LinearVertical and the two- and three-value styles are not listed, so they go through the
// separate background and thumb routines rather than the flat fill.
bool isFlatBarStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
        || style == juce::Slider::LinearBarVertical;
}

int textWidth (const juce::Font& font, const juce::String& text)
{
    // Rounds up so that a fractional width is never reported too small in the room checks below.
    return (int) std::ceil (font.getStringWidthFloat (text));
}
} // namespace

// The first match wins: the zone range role is tested before the threshold property, and a slider
// with neither is drawn here. The two early branches return before the background fill, so each of
// them has to decide for itself what is painted behind its marks.
void PyxLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                       juce::Slider& slider)
{
    if (pyx::looks::hasRole (slider, pyx::looks::Role::zoneRangeSlider))
    {
        drawRangeSliderValues (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    if (isThresholdMarker (slider))
    {
        drawThresholdMarker (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    // Fills the whole component, not just the track rectangle passed in, so the margins that the
    // layout keeps around the track are painted too.
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.fillRect (slider.getLocalBounds());

    if (! isFlatBarStyle (style))
    {
        drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    // The modulation slot colours are chosen by component name, so renaming that slider would turn
    // it into a grey and white bar.
    const auto slot = slider.getName() == "slotDepthSlider";
    g.setColour (slot ? slider.findColour (modSlidersBackgroundColourId) : juce::Colour (0xff808080));
    g.fillRect (x, y, width, height);

    // The vertical bar hangs from sliderPos and ends at height + 1: with height 100 and sliderPos
    // 30 it is 71 high. The horizontal one grows from x, so x 2 and sliderPos 42 give a width of
    // 40.
    const auto bar = style == juce::Slider::LinearBarVertical
                       ? juce::Rectangle<float> ((float) x, sliderPos, (float) width, (float) height + 1.0f - sliderPos)
                       : juce::Rectangle<float> ((float) x, (float) y, sliderPos - (float) x, (float) height);
    const auto track = slot ? slider.findColour (modSlidersTrackColourId) : juce::Colours::white;
    // Multiplying keeps any transparency the track colour already has, and a disabled slider shows
    // half of it.
    g.setColour (track.withMultipliedAlpha (slider.isEnabled() ? 1.0f : 0.5f));
    g.fillRect (bar);
}

// Draws nothing, so behind the thumb of a non-flat slider only the plain background fill shows.
void PyxLookAndFeel::drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                                 juce::Slider::SliderStyle, juce::Slider&)
{
}

// A slider with a valid strip image gets the ordinary background and thumb instead of the
// triangles. That branch repeats the background fill because drawLinearSlider returned before
// reaching its own.
void PyxLookAndFeel::drawThresholdMarker (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                          juce::Slider& slider)
{
    if (auto* strip = dynamic_cast<StripImageSlider*> (&slider); strip != nullptr && strip->stripImage.isValid())
    {
        g.setColour (slider.findColour (juce::Slider::backgroundColourId));
        g.fillRect (slider.getLocalBounds());
        drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto h = thresholdMarkerHalfHeight;
    const auto d = thresholdMarkerDepth;
    const auto w = (float) width;
    juce::Path markers;
    // Both triangles have their base on a side edge and point inward at the height of sliderPos.
    // With a width of 20 and a depth of 5 the tips would be at 5 and 15.
    markers.addTriangle (0.0f, sliderPos - h, 0.0f, sliderPos + h, d, sliderPos);
    markers.addTriangle (w, sliderPos - h, w, sliderPos + h, w - d, sliderPos);
    g.setColour (juce::Colour (slider.isEnabled() ? 0xff598da8 : 0xff3c3c3c));
    g.fillPath (markers);
}

void PyxLookAndFeel::drawRangeSliderValues (juce::Graphics& g, int, int y, int width, int height, float sliderPos,
                                            float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                            juce::Slider& slider)
{
    g.setFont (msEditorFont);
    const auto notes = (bool) slider.getProperties().getWithDefault ("displayNotes", false);
    // Values are cut to whole numbers, not rounded. For note names the clamp comes before the
    // offset is subtracted, so 5 is looked up as 12 and 200 as 127; a negative difference would
    // wrap to a huge index in the cast.
    const auto textOf = [notes] (double value)
    {
        const auto v = (int) value;
        return notes ? juce::String (noteNames[(size_t) (juce::jlimit (12, 127, v) - firstNamedNote)]) : juce::String (v);
    };
    const auto drawValue = [&g, y, height] (const juce::String& text, int x, int w, juce::Justification justification)
    {
        g.drawFittedText (text, x, y + 5, w, height - 8, justification, 1);
    };

    const auto barColour = findColour (msEditorSlidersColourId);
    g.setColour (barColour);

    if (style != juce::Slider::TwoValueHorizontal)
    {
        // The marker is 6 pixels wide and centred on the value.
        g.fillRect ((int) sliderPos - 3, y + 4, 6, height - 8);
        const auto text = textOf (slider.getValue());
        g.setColour (findColour (msEditorLabelsColourId));

        // The value goes to the left when its text is narrower than the space before the marker.
        // At sliderPos 80 its box runs from 25 to 75 and the text is pushed against the right end;
        // otherwise the box starts 8 pixels after the position.
        if (sliderPos > (float) textWidth (msEditorFont, text))
            drawValue (text, (int) (sliderPos - 55.0f), 50, juce::Justification::centredRight);
        else
            drawValue (text, (int) (sliderPos + 8.0f), 50, juce::Justification::centredLeft);

        return;
    }

    // The bar overhangs both values by 3 pixels: positions 40 and 100 give a bar from 37 to 103.
    g.fillRect ((int) minSliderPos - 3, y + 4, (int) (maxSliderPos - minSliderPos + 6.0f), height - 8);

    const auto low = textOf (slider.getMinValue());
    const auto high = textOf (slider.getMaxValue());
    const auto joined = low + "/" + high;
    // A side counts as free only if twice the text's width fits there, which leaves a margin
    // around the text.
    const auto a = (float) (2 * textWidth (msEditorFont, low));
    const auto b = 2 * textWidth (msEditorFont, high);
    const auto spaceRight = (float) (width - b);
    g.setColour (findColour (msEditorLabelsColourId));

    // Say a is 40 and spaceRight is 160. Positions 60 and 120 put one value on each side, 30 and
    // 120 put both on the right, 60 and 170 put both on the left, and 30 and 170 leave no free
    // side.
    if (spaceRight >= maxSliderPos && minSliderPos > a)
    {
        drawValue (low, (int) (minSliderPos - 55.0f), 50, juce::Justification::centredRight);
        drawValue (high, (int) (maxSliderPos + 8.0f), 50, juce::Justification::centredLeft);
    }
    else if (a >= minSliderPos && spaceRight >= maxSliderPos)
    {
        drawValue (joined, (int) (maxSliderPos + 8.0f), 50, juce::Justification::centredLeft);
    }
    else if (minSliderPos > a && maxSliderPos > spaceRight)
    {
        drawValue (joined, (int) (minSliderPos - 55.0f), 50, juce::Justification::centredRight);
    }
    else
    {
        // No room beside the bar: both values inside it, in a contrasting colour.
        const auto inside = (int) (maxSliderPos - minSliderPos);
        g.setColour (barColour.contrasting (0.9f));
        // The two boxes are as wide as the range but shifted 4 pixels in opposite directions, so
        // each text stays 4 pixels inside its own end of the bar.
        drawValue (low, (int) minSliderPos + 4, inside, juce::Justification::centredLeft);
        drawValue (high, (int) minSliderPos - 4, inside, juce::Justification::centredRight);
    }
}

void PyxLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                       float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                       juce::Slider& slider)
{
    // The pitch and modulation wheels: a strip of 154 frames.
    constexpr int wheelFrames = 154;
    auto* strip = dynamic_cast<StripImageSlider*> (&slider);

    // The height test guarantees a frame height of at least one pixel. Whatever fails any of these
    // tests is drawn by the base class.
    if (strip != nullptr && slider.getName().endsWith ("Wheel") && strip->stripImage.isValid()
        && strip->stripImage.getHeight() >= wheelFrames)
    {
        const auto& image = strip->stripImage;
        const auto frameHeight = image.getHeight() / wheelFrames;
        // Proportion 0 selects frame 0 and 1 selects frame 153, so the index stays inside the
        // strip. A strip 15400 high has frames of 100, and the last one starts at 15300.
        const auto index = juce::roundToInt (sliderPosProportional * (float) (wheelFrames - 1));
        g.drawImage (image, 0, 0, width, height, 0, index * frameHeight, juce::jmax (1, image.getWidth()), frameHeight);
        return;
    }

    OrvaneLookAndFeel::drawRotarySlider (g, x, y, width, height, sliderPosProportional, rotaryStartAngle,
                                         rotaryEndAngle, slider);
}

// The framework layout used in getSliderLayout shortens a linear track by this radius at both
// ends, so a change here also moves the track.
int PyxLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    if (isThresholdMarker (slider))
        return juce::roundToInt (thresholdMarkerHalfHeight);

    if (auto* strip = dynamic_cast<StripImageSlider*> (&slider))
    {
        // Measures the image along the slider's direction of travel. A length of 80 gives a radius
        // of 40 before scaling, or 20 for a high resolution image, which is drawn at half its
        // pixel size.
        const auto n = isVerticalStyle (slider.getSliderStyle()) ? strip->stripImage.getHeight()
                                                                 : strip->stripImage.getWidth();
        return juce::roundToInt (uiScale * (float) (strip->highResolution ? n / 4 : n / 2));
    }

    // Before scaling, a slider of 100 by 40 gets 7 + 2 = 9 and one of 100 by 10 gets 5 + 2 = 7.
    return juce::roundToInt (uiScale * (float) (juce::jmin (7, slider.getWidth() / 2, slider.getHeight() / 2) + 2));
}

int PyxLookAndFeel::getSliderPopupPlacement (juce::Slider& slider)
{
    const auto position = slider.getProperties()["popupPosition"].toString();

    if (position == "above") return juce::BubbleComponent::above;
    if (position == "below") return juce::BubbleComponent::below;
    if (position == "left")  return juce::BubbleComponent::left;
    if (position == "right") return juce::BubbleComponent::right;

    // An absent or unknown "popupPosition" allows all four sides and leaves the choice to the
    // bubble.
    return juce::BubbleComponent::above | juce::BubbleComponent::below
         | juce::BubbleComponent::left | juce::BubbleComponent::right;
}

juce::Font PyxLookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return labelFont;
}

// The tip position is ignored, so the bubble is a plain rounded box without an arrow.
void PyxLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>&,
                                 const juce::Rectangle<float>& body)
{
    const auto corner = 3.0f * uiScale;
    g.setColour (pyx::palette::panelRaised);
    g.fillRoundedRectangle (body, corner);
    g.setColour (pyx::palette::panelEdge);
    // Moving the outline in by half its thickness keeps the whole stroke inside the body.
    g.drawRoundedRectangle (body.reduced (0.5f), corner, 1.0f);
}

juce::Slider::SliderLayout PyxLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    if (pyx::looks::hasRole (slider, pyx::looks::Role::zoneRangeSlider))
    {
        // The 4 pixel margin holds the 3 pixel overhang of the bars from drawRangeSliderValues: a
        // slider 200 wide has its track from 4 to 196. The lower limits keep a slider narrower
        // than 8 pixels from getting a negative width.
        const juce::Rectangle<int> area (4, 0, juce::jmax (0, slider.getWidth() - 8), juce::jmax (0, slider.getHeight()));
        return { area, area };
    }

    // The framework's layout, with a text box beside the slider one pixel lower.
    auto layout = juce::LookAndFeel_V2::getSliderLayout (slider);
    const auto position = slider.getTextBoxPosition();

    // Bar styles are left out because their text box lies over the bar itself.
    if (! slider.isBar() && (position == juce::Slider::TextBoxLeft || position == juce::Slider::TextBoxRight))
        layout.textBoxBounds.translate (0, 1);

    return layout;
}
