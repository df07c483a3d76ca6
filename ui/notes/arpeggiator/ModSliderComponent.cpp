/*
 * Keeps 64 vertical bar sliders bound to one lane and shows 16 of them at a time. The sliders only
 * display: they ignore the mouse, so the strip gets the pointer events, turns x into a step and y
 * into a value, and sets the slider, which writes through its LaneStepValueSource. Hovering and
 * dragging do nothing until showBar has picked a bar, as the shown bar starts at -1.
 */
#include "ui/notes/arpeggiator/ModSliderComponent.h"

#include "ui/notes/arpeggiator/LaneStepValueSource.h"

#include <cmath>

namespace
{
// Under the default rounding mode ties go to the even number: 2.5 gives 2, 3.5 gives 4.
int nearest (float value)
{
    return (int) std::nearbyint (value);
}
} // namespace

ModSliderComponent::ModSliderComponent (const juce::String& name, juce::ValueTree lane,
                                        const juce::CriticalSection& laneLock, bool percent)
    : showsPercent (percent)
{
    setName (name);
    setLookAndFeel (&sliderLook);

    for (int i = 0; i < numSteps; ++i)
    {
        auto* slider = sliders.add (new juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox));
        slider->setName ("modSlider" + juce::String (i + 1));
        slider->setRange (0.0, 1.0);
        // The Value holds a counted reference to its source, which keeps the source alive.
        // modSlider1 is bound to step0.
        slider->getValueObject().referTo (juce::Value (new LaneStepValueSource (lane, "step" + juce::String (i), laneLock)));
        slider->setInterceptsMouseClicks (false, false);
        addChildComponent (slider);
    }

    addChildComponent (bubble);
}

ModSliderComponent::~ModSliderComponent()
{
    // sliderLook is destroyed before the Component base, and JUCE asserts in debug builds if a
    // look-and-feel goes while a component still refers to it.
    setLookAndFeel (nullptr);
}

void ModSliderComponent::showBar (int bar)
{
    if (bar == shownBar)
        return;

    shownBar = bar;

    // Bar 2 shows sliders 32 to 47; -1 hides them all.
    for (int i = 0; i < numSteps; ++i)
        sliders[i]->setVisible (i / stepsPerBar == bar);
}

void ModSliderComponent::setBarLook (juce::Colour colour, float blockTransparency, float borderTransparency,
                                     int borderThickness)
{
    sliderLook.setColour (barColourId, colour);
    sliderLook.blockTransparency = blockTransparency;
    sliderLook.borderTransparency = borderTransparency;
    sliderLook.borderThickness = borderThickness;
    repaint();
}

void ModSliderComponent::paint (juce::Graphics& g)
{
    if (auto* look = dynamic_cast<MultiSliderLookAndFeelMethods*> (&getLookAndFeel()))
        look->fillMultiSliderBackground (g);
}

void ModSliderComponent::resized()
{
    const float slot = getSlotWidth();
    const int w = juce::jmax (0, nearest (slot));

    // Hidden bars are placed too, so showBar needs no layout. Rounding each i * slot keeps
    // rounding errors from adding up.
    for (int i = 0; i < numSteps; ++i)
        sliders[i]->setBounds (nearest ((float) (i % stepsPerBar) * slot), 0, w, getHeight());
}

juce::String ModSliderComponent::valueText (float value) const
{
    // 0.75 reads "75.00 %", or 95 (from 95.25) on the 0..127 scale.
    return showsPercent ? juce::String (value * 100.0f, 2) + " %" : juce::String (nearest (value * 127.0f));
}

int ModSliderComponent::stepAt (int x) const
{
    // At a width of 671 the slot is (671 + 1) / 16 = 42, so x = 671 gives 15.97 and stays in step
    // 15.
    return juce::jlimit (0, stepsPerBar - 1, (int) ((float) juce::jlimit (0, getWidth(), x) / getSlotWidth()));
}

void ModSliderComponent::mouseMove (const juce::MouseEvent& e)
{
    if (shownBar >= 0 && getWidth() > 0)
        hoverText = valueText ((float) sliders[shownBar * stepsPerBar + stepAt (e.x)]->getValue());
}

void ModSliderComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (shownBar < 0 || getHeight() <= 0)
        return;

    const int W = getWidth(), H = getHeight();
    const int y = juce::jlimit (0, H, e.y);
    const float slot = getSlotWidth();
    const int i = stepAt (e.x);
    const float v = 1.0f - (float) y / (float) H;
    // The lane is written at once; only the slider's own listeners are told later.
    sliders[shownBar * stepsPerBar + i]->setValue (v, juce::sendNotificationAsync);

    const float left = (float) i * slot;
    // The bubble points at the step's edge nearer the middle: at a width of 671, steps 7 and 8
    // both anchor at 336.
    const int anchorX = (int) (left < (float) nearest ((float) W * 0.5f) ? left + slot : left);
    hoverText = valueText (v);
    bubble.text = hoverText;
    bubble.setPosition ({ anchorX, nearest ((float) H * 0.5f), 1, 1 }, 10, 10);
    bubble.setVisible (true);
    bubble.repaint();
}

void ModSliderComponent::mouseUp (const juce::MouseEvent&)
{
    bubble.setVisible (false);
}

//==============================================================================
ModSliderComponent::ModSliderLAF::ModSliderLAF()
{
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xaa000000));
    setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0x80000000));
    setColour (juce::TooltipWindow::textColourId, juce::Colour (0xffd3d3d3));
}

void ModSliderComponent::ModSliderLAF::drawLinearSlider (juce::Graphics& g, int x, int, int width, int height,
                                                         float sliderPos, float, float, juce::Slider::SliderStyle,
                                                         juce::Slider&)
{
    const auto colour = findColour (barColourId);
    // With height 100 and sliderPos 25 the bar starts at 25 and is 76 high. At the bottom one
    // pixel remains, so a zero step still shows.
    const int yb = (int) juce::jmin ((float) height, sliderPos), hb = height - yb + 1;
    const auto gap = (int) std::nearbyint (getMultiSliderBarGap());
    const juce::Rectangle<int> bar (x + gap / 2, yb, juce::jmax (0, width - gap), hb);
    g.setColour (colour.withAlpha (blockTransparency));
    g.fillRect (bar);
    g.setColour (colour.withAlpha (borderTransparency));
    g.drawRect (bar.toFloat(), (float) borderThickness);
}
