/*
 * Keeps a float in an atomic and requests a change message when a store alters it; setValue() goes
 * through store() too.
 */
#include "core/plugin/AtomicFloatValueSource.h"

#include <cmath>
#include <limits>

AtomicFloatValueSource::AtomicFloatValueSource (float initialValue)
    : value (initialValue)
{
}

void AtomicFloatValueSource::store (float newValue) noexcept
{
    const auto previous = value.exchange (newValue, std::memory_order_relaxed);

    // NaN never equals NaN, so without the second test storing NaN over NaN would request a
    // change.
    if (previous != newValue && ! (std::isnan (previous) && std::isnan (newValue)))
        changed.request (1);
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
