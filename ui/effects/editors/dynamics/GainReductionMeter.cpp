/*
 * Converts a linear gain, loaded from an atomic on a timer, into the fraction of the height that
 * paint fills from the top. The timer runs only while the component is showing, so a hidden bar
 * keeps the fraction of its last poll.
 */
#include "ui/effects/editors/dynamics/GainReductionMeter.h"

#include <cmath>

namespace
{
constexpr int pollIntervalMs = 33;
constexpr float fullBarDb = -40.0f;
constexpr float silentFraction = 2.5f;
} // namespace

GainReductionMeter::GainReductionMeter (const std::atomic<float>& gainToShow, juce::Colour barColour, Range rangeToUse)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      gain (gainToShow),
      colour (barColour),
      range (rangeToUse)
{
    setInterceptsMouseClicks (false, false);
}

GainReductionMeter::~GainReductionMeter()
{
    stopTimer();
}

void GainReductionMeter::showIn (juce::Component& editor, const juce::String& name)
{
    setName (name);
    editor.addAndMakeVisible (*this);
}

float GainReductionMeter::fractionOf (float g) noexcept
{
    // The negated comparison also catches NaN, along with zero and negative gains, before the
    // logarithm.
    if (! (g > 0.0f))
        return silentFraction;

    // A gain of 0.1 is -20 dB, and -20 / -40 fills 0.5 of the height.
    const auto db = 20.0f * std::log10 (g);
    // At the -100 dB limit the division gives 2.5 as well, so the fraction does not jump there.
    return db > -100.0f ? db / fullBarDb : silentFraction;
}

void GainReductionMeter::timerCallback()
{
    auto next = fractionOf (gain.load (std::memory_order_relaxed));

    if (range == Range::clampedToBar)
        next = juce::jlimit (0.0f, 1.0f, next);

    if (next != fraction)
    {
        fraction = next;
        repaint();
    }
}

void GainReductionMeter::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.fillRect (0, 0, getWidth(), juce::roundToInt ((float) getHeight() * fraction));
}

void GainReductionMeter::componentShowingChanged (juce::Component&, bool isShowing)
{
    if (isShowing)
        startTimer (pollIntervalMs);
    else
        stopTimer();
}
