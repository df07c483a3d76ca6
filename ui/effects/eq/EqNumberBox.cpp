/*
 * Places a text slider between two arrow buttons and turns an arrow click into a step of the
 * slider's value. The owner sets the slider's range and interval and needs to listen to the slider
 * alone, since steps reach its listeners too.
 */
#include "ui/effects/eq/EqNumberBox.h"

namespace
{
// A triangle pointing left (or right), in unit coordinates.
juce::DrawablePath arrowShape (bool right, juce::Colour colour)
{
    // Equilateral, pointing up, with its centre at (0.5, 0.5). A turn of 30 degrees about that
    // centre brings a corner to the left; a further 180 degrees points it right.
    juce::Path triangle;
    triangle.addTriangle (0.5f, -0.5f, 1.3660254f, 1.0f, -0.36602545f, 1.0f);
    const auto turn = juce::MathConstants<float>::pi / 6.0f + (right ? juce::MathConstants<float>::pi : 0.0f);
    triangle.applyTransform (juce::AffineTransform::rotation (turn, 0.5f, 0.5f));

    juce::DrawablePath shape;
    shape.setPath (triangle);
    shape.setFill (colour);
    return shape;
}
} // namespace

EqNumberBox::EqNumberBox()
{
    slider.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 10, 10);

    for (auto* child : std::initializer_list<juce::Component*> { &slider, &leftArrow, &rightArrow })
        addAndMakeVisible (*child);

    applyBandColour (juce::Colour (0xfff5f5f5));
    leftArrow.addListener (this);
    rightArrow.addListener (this);
}

EqNumberBox::~EqNumberBox() = default;

void EqNumberBox::applyBandColour (juce::Colour colour)
{
    slider.setColour (juce::Slider::textBoxTextColourId, colour.withAlpha ((juce::uint8) 0xe6));
    slider.setColour (juce::Slider::textBoxHighlightColourId, colour);

    const auto disabled = juce::Colour (0xff3c3c3c);

    for (auto right : { false, true })
    {
        const auto normal = arrowShape (right, colour.withAlpha ((juce::uint8) 0x80));
        const auto over = arrowShape (right, colour);
        const auto off = arrowShape (right, disabled);
        // JUCE's setImages copies the drawables, so these locals may end with the loop pass.
        getArrow (right).setImages (&normal, &over, &over, &off);
    }
}

void EqNumberBox::resized()
{
    const auto w = getWidth(), h = getHeight();
    // A box of 100 x 30 gets arrows 17 wide, which leaves the slider 66.
    const auto a = juce::jmin (juce::roundToInt (0.17f * (float) w), h);
    slider.setBounds (a, juce::roundToInt (0.1f * (float) h), w - 2 * a, juce::roundToInt (0.9f * (float) h));
    leftArrow.setBounds (0, 0, a, h);
    rightArrow.setBounds (w - a, 0, a, h);
}

void EqNumberBox::buttonClicked (juce::Button* button)
{
    // setValue holds the result to the range, so a step past the end changes nothing. The report
    // comes later and without a drag start or end.
    const auto step = button == &rightArrow ? slider.getInterval() : -slider.getInterval();
    slider.setValue (slider.getValue() + step, juce::sendNotificationAsync);
}
