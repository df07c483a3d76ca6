/*
 * Polls a level on a timer and paints the matching frame of an image strip. Changes of visibility
 * start and stop the timer; a tick refreshes the meter's readouts and requests an asynchronous
 * repaint, and paint then loads the level and picks the frame.
 */
#include "ui/effects/editors/distortion/HorizontalVuMeterComponent.h"

namespace
{
constexpr int pollIntervalMs = 100;
} // namespace

HorizontalVuMeterComponent::HorizontalVuMeterComponent (AbstractVuMeterDSP& meterToShow)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      meter (meterToShow)
{
}

HorizontalVuMeterComponent::~HorizontalVuMeterComponent()
{
    // The timer and a posted update both call back into this object, so neither may be left
    // pending when it is destroyed.
    stopTimer();
    cancelPendingUpdate();
}

int HorizontalVuMeterComponent::frameFor (float levelDb) noexcept
{
    // The thresholds descend, so the first one reached decides: -5 dB misses -1, -2 and -4 and
    // returns frame 3 at -6. A reading below them all falls through to the last frame.
    for (int f = 0; f < (int) thresholds.size(); ++f)
        if (levelDb >= thresholds[(size_t) f])
            return f;

    return numFrames - 1;
}

void HorizontalVuMeterComponent::setStrip (const juce::Image& image)
{
    strip = image;
    repaint();
}

void HorizontalVuMeterComponent::timerCallback()
{
    if (! isVisible())
        return;

    meter.updateReadouts();
    triggerAsyncUpdate();
}

void HorizontalVuMeterComponent::handleAsyncUpdate()
{
    repaint();
}

void HorizontalVuMeterComponent::mouseDown (const juce::MouseEvent&)
{
    meter.over = false;
    sendChangeMessage();
}

void HorizontalVuMeterComponent::paint (juce::Graphics& g)
{
    if (! strip.isValid())
        return;

    const auto frame = frameFor (meter.levelDb.load (std::memory_order_relaxed));
    const auto h = strip.getHeight();
    // The source x is the frame's left edge in the strip: frame 3 starts at pixel 123.
    g.drawImage (strip, 0, 0, frameWidth, h, frame * frameWidth, 0, frameWidth, h);
}

void HorizontalVuMeterComponent::componentShowingChanged (juce::Component&, bool isShowing)
{
    if (isShowing)
        startTimer (pollIntervalMs);
    else
        stopTimer();
}
