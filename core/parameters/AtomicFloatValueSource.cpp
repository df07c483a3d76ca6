/*
 * Splits a change in two: store swaps the value and raises a flag, and the timer later turns the
 * flag into one message, however many stores came in between.
 */
#include "core/parameters/AtomicFloatValueSource.h"

#include <cmath>
#include <limits>

AtomicFloatValueSource::AtomicFloatValueSource (float initialValue)
    : value (initialValue)
{
    startTimer (notificationIntervalMs);
}

AtomicFloatValueSource::~AtomicFloatValueSource()
{
    stopTimer();
}

void AtomicFloatValueSource::store (float newValue) noexcept
{
    const auto previous = value.exchange (newValue, std::memory_order_relaxed);

    // NaN compares unequal even to itself, so void followed by void needs its own test to count as
    // no change.
    if (previous != newValue && ! (std::isnan (previous) && std::isnan (newValue)))
        changed.store (true, std::memory_order_release);
}

juce::var AtomicFloatValueSource::getValue() const
{
    const auto current = load();
    return std::isnan (current) ? juce::var() : juce::var (current);
}

void AtomicFloatValueSource::setValue (const juce::var& newValue)
{
    store (newValue.isVoid() ? std::numeric_limits<float>::quiet_NaN() : (float) newValue);
}

void AtomicFloatValueSource::timerCallback()
{
    // The flag is lowered before the listeners run, so a store made meanwhile is reported at the
    // next tick.
    if (changed.exchange (false, std::memory_order_acquire))
        sendChangeMessage (true);
}
