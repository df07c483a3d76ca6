/*
 * Polls a level record on a timer while the meter is showing, converts the level to dB and asks
 * for a repaint when it has moved enough. Visibility changes start and stop the timer, and
 * painting is handed to the look-and-feel if it implements the meter methods.
 */
#include "ui/controls/meters/PeakMeterComponent.h"

#include <cmath>

juce::Rectangle<int> PeakMeterComponent::OrvaneLookAndFeelMethods::getPeakMeterRepaintArea (PeakMeterComponent& meter,
                                                                                          float, float)
{
    return meter.getLocalBounds();
}

PeakMeterComponent::PeakMeterComponent (LevelMeterSource* levelSource)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      source (levelSource)
{
    setInterceptsMouseClicks (false, false);
    setPaintingIsUnclipped (true);
}

PeakMeterComponent::~PeakMeterComponent()
{
    stopTimer();
}

PeakMeterComponent::OrvaneLookAndFeelMethods* PeakMeterComponent::getMeterLookAndFeel()
{
    return dynamic_cast<OrvaneLookAndFeelMethods*> (&getLookAndFeel());
}

void PeakMeterComponent::paint (juce::Graphics& g)
{
    if (isOpaque())
        g.fillAll (findColour (backgroundColourId));

    if (auto* lf = getMeterLookAndFeel())
        lf->drawPeakMeter (g, *this, lastLevel, levelDb);
}

void PeakMeterComponent::resized()
{
    // The longer side spans the whole range of 70 dB, so 140 pixels give 2 per dB.
    pixelsPerDb = (float) juce::jmax (getWidth(), getHeight()) / (maxDb - minDb);
}

void PeakMeterComponent::colourChanged()
{
    updateOpacity();
}

void PeakMeterComponent::lookAndFeelChanged()
{
    updateOpacity();
}

// Opaque only for a background colour that is set and opaque: a look-and-feel
// without the meter's colours must not leave an unpainted opaque hole.
void PeakMeterComponent::updateOpacity()
{
    const auto specified = isColourSpecified (backgroundColourId)
                        || getLookAndFeel().isColourSpecified (backgroundColourId);
    setOpaque (specified && findColour (backgroundColourId).isOpaque());
}

void PeakMeterComponent::componentShowingChanged (juce::Component&, bool isShowing)
{
    if (isShowing)
    {
        // Polling at once avoids showing an old level until the first tick.
        timerCallback();
        startTimer (40);
    }
    else
    {
        stopTimer();
    }
}

void PeakMeterComponent::timerCallback()
{
    if (source == nullptr)
        return;

    // The exchange resets the maximum, so a peak between two polls is seen once and then cleared.
    const auto level = juce::jmax (source->level.load(), source->maximum.exchange (0.0f));

    if (std::abs (lastLevel - level) <= updateThreshold)
        return;

    // A level of 0.5 gives about -6 dB; zero has no logarithm and takes the minimum.
    const auto db = level > 0.0f ? juce::jmax (minDb, 20.0f * std::log10 (level)) : minDb;

    // The stored values stay unchanged here, so slow drifts add up until they reach 1 dB.
    if (std::abs (db - levelDb) < 1.0f)
        return;

    const auto previous = levelDb;
    lastLevel = level;
    levelDb = db;

    if (auto* lf = getMeterLookAndFeel())
        repaint (lf->getPeakMeterRepaintArea (*this, previous, db));
}
