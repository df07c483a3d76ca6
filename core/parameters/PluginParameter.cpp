#include "core/parameters/PluginParameter.h"
#include "core/parameters/StoredNumber.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// The parameters whose listeners the current thread is calling, innermost
// last. Plain data in static TLS, so the audio thread never allocates for it,
// not even on its first change inside a plug-in loaded at run time.
#if defined (__GNUC__)
 #define PYX_STATIC_TLS __attribute__ ((tls_model ("initial-exec")))
#else
 #define PYX_STATIC_TLS
#endif
constexpr int maxNotificationDepth = 16;
thread_local std::array<const PluginParameter*, maxNotificationDepth> notifyingOnThisThread PYX_STATIC_TLS {};
thread_local int notificationDepth PYX_STATIC_TLS = 0;
} // namespace

void PluginParameter::Listener::parameterDefaultChanged (PluginParameter*, double, double) {}

PluginParameter::PluginParameter (const juce::String& parameterID, const juce::String& parameterName,
                                  const juce::String& parameterLabel, float minimumReal, float maximumReal)
    : juce::AudioProcessorParameterWithID (parameterID, parameterName,
                                           juce::AudioProcessorParameterWithIDAttributes().withLabel (parameterLabel)),
      minimum (minimumReal),
      maximum (maximumReal)
{
}

PluginParameter::~PluginParameter()
{
    delete listeners.load();
}

//==============================================================================
void PluginParameter::setValue (float normalised)
{
    if (! std::isfinite (normalised) || ! storeNormalisedValue (normalised))
        return;

    const auto real = (double) normalisedToReal (normalised);
    callListeners ([this, real, normalised] (Listener& l) { l.parameterChanged (this, real, (double) normalised); });
}

void PluginParameter::setDefaultValue (float normalisedDefault)
{
    if (normalisedDefault == defaultValue)
        return;

    defaultValue = normalisedDefault;
    const auto real = (double) normalisedToReal (normalisedDefault);
    callListeners ([this, real, normalisedDefault] (Listener& l)
                   { l.parameterDefaultChanged (this, real, (double) normalisedDefault); });
}

float PluginParameter::getDefaultValue() const
{
    return defaultValue;
}

juce::String PluginParameter::getName (int maximumStringLength) const
{
    if (maximumStringLength <= 0)
        return {};

    return name.substring (0, maximumStringLength);
}

bool PluginParameter::isAutomatable() const   { return automatable; }
bool PluginParameter::isMetaParameter() const { return meta; }

//==============================================================================
float PluginParameter::normalisedToReal (float normalised) const
{
    return minimum + (maximum - minimum) * normalised;
}

float PluginParameter::realToNormalised (float real) const
{
    return (real - minimum) / (maximum - minimum);
}

float PluginParameter::nearestHeldReal (float real) const
{
    return real;
}

// Both conversions round, so the normalised value worked out for a real value
// may read back a little off it. The neighbouring floats are tried in the
// direction the reading is off (the real value grows with the normalised
// one) while they read back no further off, until one reads back exactly or
// the readings pass the value.
float PluginParameter::normalisedForStoredValue (double storedReal) const
{
    constexpr int maxNeighbourSteps = 256;

    const auto held = storedNumberInRange (storedReal, (double) minimum, (double) maximum);

    if (! held.has_value())
        return getDefaultValue();

    const auto real = nearestHeldReal ((float) *held);
    auto normalised = juce::jlimit (0.0f, 1.0f, realToNormalised (real));

    if (! std::isfinite (normalised))
        return getDefaultValue();

    auto error = normalisedToReal (normalised) - real;
    const auto readsBelow = error < 0.0f;
    const auto towards = readsBelow ? 1.0f : 0.0f;

    for (int i = 0; i < maxNeighbourSteps && error != 0.0f && normalised != towards; ++i)
    {
        const auto neighbour = std::nextafter (normalised, towards);
        const auto neighbourError = normalisedToReal (neighbour) - real;

        if (std::abs (neighbourError) <= std::abs (error))
        {
            normalised = neighbour;
            error = neighbourError;
        }

        if ((neighbourError < 0.0f) != readsBelow)
            break;
    }

    return normalised;
}

juce::String PluginParameter::findValueText (float real) const
{
    const auto entry = valueTexts.find (juce::roundToInt (real));
    return entry != valueTexts.end() ? entry->second : juce::String();
}

juce::String PluginParameter::getText (float normalised, int) const
{
    const auto real = normalisedToReal (normalised);

    if (auto text = findValueText (real); text.isNotEmpty())
        return text;

    return juce::String (real, decimalPlaces) + " " + getLabel();
}

// The host hands the result straight to setValue, so it must be normalised:
// a real value outside the range would be clamped to an end by the host (and
// a skewed parameter maps one below its minimum to NaN). A text reading as
// NaN leaves the value where it is.
float PluginParameter::getValueForText (const juce::String& text) const
{
    const auto real = getRealValueForText (text);

    if (std::isnan (real))
        return getValue();

    return realToNormalised (juce::jlimit (minimum, maximum, real));
}

//==============================================================================
// Walks the listeners registered when the change happened, from the last to
// the first. A listener removed during the walk (by itself or by another) is
// skipped, so nobody is called twice or after removal; one added during the
// walk is first called on the next change.
template <typename Callback>
void PluginParameter::callListeners (Callback&& callback)
{
    runningNotifications.fetch_add (1);
    if (notificationDepth < maxNotificationDepth)
        notifyingOnThisThread[(size_t) notificationDepth] = this;
    ++notificationDepth;
    const auto* registered = listeners.load();

    for (auto i = registered->size(); i-- > 0;)
    {
        auto* listener = (*registered)[i];
        const auto* current = listeners.load();

        if (current == registered || std::find (current->begin(), current->end(), listener) != current->end())
            callback (*listener);
    }

    --notificationDepth;
    runningNotifications.fetch_sub (1);
}

void PluginParameter::waitForOtherThreadsNotifications() const
{
    const auto recorded = notifyingOnThisThread.begin() + juce::jmin (notificationDepth, maxNotificationDepth);
    const auto own = (int) std::count (notifyingOnThisThread.begin(), recorded, this);

    while (runningNotifications.load() > own)
        juce::Thread::yield();
}

// A notification counts itself in before it loads the list, and the swap here
// happens before the count is read (both sequentially consistent): when the
// count reads 0, no notification can still hold a retired list.
void PluginParameter::publish (std::unique_ptr<ListenerArray> replacement)
{
    retiredListenerArrays.emplace_back (listeners.exchange (replacement.release()));

    if (runningNotifications.load() == 0)
        retiredListenerArrays.clear();
}

void PluginParameter::addListener (Listener* listener)
{
    const auto& current = *listeners.load();

    if (std::find (current.begin(), current.end(), listener) != current.end())
        return;

    auto replacement = std::make_unique<ListenerArray> (current);
    replacement->push_back (listener);
    publish (std::move (replacement));
}

void PluginParameter::removeListener (Listener* listener)
{
    const auto& current = *listeners.load();
    const auto found = std::find (current.begin(), current.end(), listener);

    if (found == current.end())
        return;

    auto replacement = std::make_unique<ListenerArray> (current.begin(), found);
    replacement->insert (replacement->end(), found + 1, current.end());
    publish (std::move (replacement));
}
