/*
 * Keeps the normalised value unrounded and rounds only when a real value is asked for. Rounding
 * goes to whole numbers; the step serves getNumSteps and getStep and does not restrict what can be
 * held.
 */
#include "core/parameters/IntParameter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The text's leading integer: white space skipped, an optional sign, then
// the digits up to the first other character; 0 when there are none.
int parseLeadingInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    // Skips a single sign, so "--5" has no leading digits and reads as 0.
    if (negative || *p == '+')
        ++p;

    juce::int64 magnitude = 0;

    // Capping at 2147483648 after each digit keeps a long run of digits from overflowing. That is
    // one above the largest int, so the smallest int can still be read; the final clamp trims the
    // positive case.
    for (; juce::CharacterFunctions::isDigit (*p); ++p)
        magnitude = std::min<juce::int64> (magnitude * 10 + (*p - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);

    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                            negative ? -magnitude : magnitude);
}
} // namespace

IntParameter::IntParameter (const juce::String& parameterID, const juce::String& parameterName,
                            int minimumReal, int maximumReal, int defaultReal, int stepSize, const juce::String& parameterLabel)
    : PluginParameter (parameterID, parameterName, parameterLabel, (float) minimumReal, (float) maximumReal),
      step ((float) stepSize)
{
    setDefaultValue (realToNormalised ((float) defaultReal));
    value.exchange (getDefaultValue());
    decimalPlaces = 0;
}

float IntParameter::getValue() const
{
    return value.load();
}

int IntParameter::getNumSteps() const
{
    // Counts values, not intervals: 0 to 3 in steps of 1 gives 4.
    return std::abs (juce::roundToInt ((getMaximum() - getMinimum()) / step)) + 1;
}

bool IntParameter::storeNormalisedValue (float normalised)
{
    // Compares exactly, before rounding: in a range of 0 to 3, 0.30 and 0.35 both read as 1, yet
    // moving between them is stored and reported.
    if (value.load() == normalised)
        return false;

    value.exchange (normalised);
    return true;
}

float IntParameter::normalisedToReal (float normalised) const
{
    // Adding 0 turns a rounded -0 into 0, so texts never read "-0".
    return std::nearbyint (PluginParameter::normalisedToReal (normalised)) + 0.0f;
}

float IntParameter::nearestHeldReal (float real) const
{
    // Gives normalisedForStoredValue a whole number to aim for, since a fraction could never read
    // back exactly.
    return std::nearbyint (real);
}

float IntParameter::getRealValueForText (const juce::String& text) const
{
    return (float) parseLeadingInteger (text);
}
