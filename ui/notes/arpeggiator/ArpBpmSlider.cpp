/*
 * Rounds by drag mode: 120.5 becomes 120 while dragged and stays 120.5 when set otherwise.
 */
#include "ui/notes/arpeggiator/ArpBpmSlider.h"

#include <cmath>

ArpBpmSlider::~ArpBpmSlider() = default;

double ArpBpmSlider::snapValue (double attemptedValue, juce::Slider::DragMode dragMode)
{
    return dragMode == juce::Slider::notDragging ? attemptedValue : std::nearbyint (attemptedValue);
}
