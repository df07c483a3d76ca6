/*
 * Calls a component's mouse handlers directly with events built by hand. Every event comes from
 * makeMouseEvent, and the gestures pass the press position along with each one so that drag
 * distances come out right.
 */
#include "support/SyntheticMouse.h"

namespace pyx::test
{
// The event counts as dragged when position and downPosition differ. As downPosition defaults to
// the origin, a caller that gives just a position such as (10, 5) gets a dragged event.
juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods,
                                 juce::Point<float> downPosition, int numberOfClicks)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now,
             numberOfClicks, position != downPosition };
}

void dragThrough (juce::Component& component, juce::Point<float> from, const juce::Array<juce::Point<float>>& points)
{
    component.mouseDown (makeMouseEvent (component, from, juce::ModifierKeys::leftButtonModifier, from));

    for (auto point : points)
        component.mouseDrag (makeMouseEvent (component, point, juce::ModifierKeys::leftButtonModifier, from));

    // Without points the gesture is a press and release at from.
    const auto last = points.isEmpty() ? from : points.getLast();
    component.mouseUp (makeMouseEvent (component, last, juce::ModifierKeys(), from));
}

void click (juce::Component& component, juce::Point<float> at, juce::ModifierKeys mods)
{
    component.mouseDown (makeMouseEvent (component, at, mods, at));
    // Drops the mouse buttons but keeps keys such as shift, since the button is up by the time of
    // a release.
    component.mouseUp (makeMouseEvent (component, at, mods.withoutMouseButtons(), at));
}
} // namespace pyx::test
