/*
 * Shows a zone's key range, velocity range or root key in a slider and turns drags into edits on
 * the data source. A press between the two thumbs starts a move of the whole range, which is
 * worked out here; other presses are left to the JUCE slider. Either way the new positions end in
 * valueChanged, which writes just the ends that differ from those last shown or edited. showZone
 * sets that baseline, so it has to run again when the row or its zone changes.
 */
#include "ui/multisampler/PyxMultisamplerTableRangedSlider.h"

#include "ui/controls/lookandfeel/LookRole.h"
#include "samples/mapping/PyxMultisamplerDataSource.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"

PyxMultisamplerTableRangedSlider::PyxMultisamplerTableRangedSlider (PyxMultisamplerDataSource& dataSource,
                                                                    PyxMultisamplerTableComponent& owner, int rowToShow, int kind)
    : source (dataSource), table (owner), row (rowToShow), sliderKind (kind)
{
    pyx::looks::setRole (*this, pyx::looks::Role::zoneRangeSlider);
    if (kind != velocityRange)
        getProperties().set ("displayNotes", true);

    setSliderStyle (kind == rootKey ? LinearHorizontal : TwoValueHorizontal);
    setSliderSnapsToMousePosition (false);
}

float PyxMultisamplerTableRangedSlider::pixelOf (double value)
{
    return (float) (valueToProportionOfLength (value) * getWidth());
}

// Inverse of pixelOf. A cell not laid out yet has width 0, so the divisor is at least 1, and
// pixels outside the cell give the nearest end of the range.
double PyxMultisamplerTableRangedSlider::valueAtPixel (float pixel)
{
    const auto width = juce::jmax (1, getWidth());
    return proportionOfLengthToValue (juce::jlimit (0.0, 1.0, (double) pixel / width));
}

void PyxMultisamplerTableRangedSlider::mouseDown (const juce::MouseEvent& event)
{
    if (sliderKind == rootKey)
    {
        juce::Slider::mouseDown (event);
        return;
    }

    const auto radius = (float) getLookAndFeel().getSliderThumbRadius (*this);
    minimumPixel = pixelOf (getMinValue());
    maximumPixel = pixelOf (getMaxValue());
    // The press has to be more than a thumb's radius inside both ends: with thumbs at 50 and 100
    // pixels and a radius of 5, it must lie between 55 and 95. Ends closer than two radii can only
    // be dragged singly.
    draggingRange = event.position.x > minimumPixel + radius && event.position.x < maximumPixel - radius;

    if (! draggingRange)
        juce::Slider::mouseDown (event);

    event.source.enableUnboundedMouseMovement (true);
}

void PyxMultisamplerTableRangedSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (sliderKind == rootKey || ! draggingRange)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (event);

        return;
    }

    // The range keeps its width: the move stops where either end meets its limit.
    const auto width = (float) getWidth();
    const auto pixels = juce::jlimit (-minimumPixel, width - maximumPixel,
                                      (float) juce::roundToInt (event.position.x - event.mouseDownPosition.x));
    const auto low = valueAtPixel (minimumPixel + pixels), high = valueAtPixel (maximumPixel + pixels);

    // The end that leads goes first, so neither end pushes against the other.
    if (pixels > 0)
    {
        // Nudging is off, so an end cannot pass the other. Moving 40..60 to 70..90 with the low
        // end first would stop it at 60.
        setMaxValue (high, juce::sendNotificationAsync, false);
        setMinValue (low, juce::sendNotificationAsync, false);
    }
    else
    {
        setMinValue (low, juce::sendNotificationAsync, false);
        setMaxValue (high, juce::sendNotificationAsync, false);
    }
}

void PyxMultisamplerTableRangedSlider::mouseUp (const juce::MouseEvent& event)
{
    table.notifyZonesKeepingSelection();
    juce::Slider::mouseUp (event);
}

void PyxMultisamplerTableRangedSlider::showZone()
{
    if (sliderKind == keyRange)
        setMinAndMaxValues (source.getZoneLowKey (row), source.getZoneHighKey (row), juce::dontSendNotification);
    else if (sliderKind == velocityRange)
        setMinAndMaxValues (source.getZoneLowVelocity (row), source.getZoneHighVelocity (row), juce::dontSendNotification);
    else
        setValue (source.getZoneRootKey (row), juce::dontSendNotification);

    if (sliderKind != rootKey)
    {
        // Read back from the slider, not the zone, so a stored value the slider had to limit does
        // not look like an edit in valueChanged.
        shownMinimum = getMinValue();
        shownMaximum = getMaxValue();
    }
}

void PyxMultisamplerTableRangedSlider::valueChanged()
{
    source.applyToSelection = true;

    if (sliderKind == rootKey)
    {
        source.setZoneRootKey (row, (int) getValue());
        return;
    }

    const auto keys = sliderKind == keyRange;
    const auto low = getMinValue(), high = getMaxValue();

    // An end that did not move is not written; otherwise dragging one end would overwrite the
    // other end of every selected zone too.
    if (high != shownMaximum)
        keys ? source.setZoneHighKey (row, (int) high) : source.setZoneHighVelocity (row, (int) high);

    if (low != shownMinimum)
        keys ? source.setZoneLowKey (row, (int) low) : source.setZoneLowVelocity (row, (int) low);

    shownMinimum = low;
    shownMaximum = high;
}
