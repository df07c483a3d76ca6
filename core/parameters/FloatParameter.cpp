/*
 * Holds a normalised value in an atomic and converts it to and from real units, linearly or along
 * a skew curve. Single values go through a one-entry cache, while whole blocks take a vector path
 * that falls back on the single conversion when the block is constant. The skew is an unguarded
 * plain float, so setSkewForCentre belongs in setup, before other threads convert.
 */
#include "core/parameters/FloatParameter.h"

#include "core/dsp/VectorMath.h"
#include "core/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

FloatParameter::FloatParameter (const juce::String& parameterID, const juce::String& parameterName,
                                const juce::String& parameterLabel, float minimumReal, float maximumReal, float defaultReal)
    : PluginParameter (parameterID, parameterName, parameterLabel, minimumReal, maximumReal)
{
    setDefaultValue (realToNormalised (defaultReal));
    value.exchange (getDefaultValue());
}

float FloatParameter::getValue() const
{
    return value.load();
}

bool FloatParameter::isWithinFloatPrecision (float a, float b) noexcept
{
    // The tolerance scales with the values: around 0.5 it is about 6e-8. The first test covers
    // values at or next to zero, where the scaled tolerance vanishes.
    const auto difference = std::abs (a - b);
    return difference < std::numeric_limits<float>::min()
        || difference <= std::max (a, b) * std::numeric_limits<float>::epsilon();
}

bool FloatParameter::storeNormalisedValue (float normalised)
{
    const auto stored = value.load();

    // Pro Tools sends back tiny rounding differences of the value it was given.
    if (hostType.isProTools() && (double) std::abs (stored - normalised) <= 1.0e-8)
        return false;

    // The old value stays when the difference is this small, so a slow drift is measured from the
    // last stored value and gets through once it adds up.
    if (isWithinFloatPrecision (stored, normalised))
        return false;

    value.exchange (normalised);
    return true;
}

float FloatParameter::normalisedToReal (float normalised) const
{
    // Zero and below also take the linear path, as the skewed formula needs a logarithm.
    if (! (normalised > 0.0f && skew != 1.0f))
        return getMinimum() + (getMaximum() - getMinimum()) * normalised;

    const auto bitsOf = [] (float f) { uint32_t bits; std::memcpy (&bits, &f, sizeof (bits)); return bits; };
    // Input and result share one 64-bit word, so a thread can never pair its input with a result
    // another thread worked out for a different one. Relaxed order is enough, since no other data
    // depends on it.
    const auto last = lastSkewedConversion.load (std::memory_order_relaxed);

    if ((uint32_t) (last >> 32) == bitsOf (normalised))
    {
        const auto realBits = (uint32_t) last;
        float real;
        std::memcpy (&real, &realBits, sizeof (real));
        return real;
    }

    // This is normalised ^ (1 / skew): with skew 0.5 and a range of 0 to 100, 0.5 gives 0.25 and
    // so 25.
    const auto real = getMinimum() + (getMaximum() - getMinimum()) * std::exp (std::log (normalised) / skew);
    lastSkewedConversion.store (((uint64_t) bitsOf (normalised) << 32) | bitsOf (real), std::memory_order_relaxed);
    return real;
}

void FloatParameter::normalisedBufferToReal (float* values, int numValues) const noexcept
{
    const auto minimumReal = getMinimum();
    const auto range = getMaximum() - minimumReal;

    if (numValues <= 0 || (minimumReal == 0.0f && range == 1.0f))
        return;

    // Comparing the two ends is a cheap first test; the full scan runs only when they agree, as in
    // a constant block.
    if (values[0] == values[numValues - 1])
    {
        const auto extremes = pyx::vec::findMinAndMax (values, numValues);

        if (extremes.getStart() == extremes.getEnd())
        {
            pyx::vec::fill (values, normalisedToReal (values[0]), numValues);
            return;
        }
    }

    if (skew == 1.0f)
    {
        pyx::vec::scale (values, range, numValues);
        pyx::vec::addScalar (values, minimumReal, numValues);
        return;
    }

    const pyx::vmath::Float4 exponent (1.0f / skew), scale (range), offset (minimumReal);

    // x^(1/skew) as 2^(log2 (x) / skew): the logarithms of a stretch first,
    // then the powers; a value of 0 or below maps linearly.
    pyx::vmath::transformInTwoPasses (values, values, numValues,
        [] (pyx::vmath::Float4 x) { return pyx::vmath::log2 (x); },
        [&] (pyx::vmath::Float4 x, pyx::vmath::Float4 log2X)
        {
            return pyx::vmath::whereAboveZero (x, pyx::vmath::exp2 (exponent * log2X), x) * scale + offset;
        });
}

float FloatParameter::realToNormalised (float real) const
{
    const auto proportion = (real - getMinimum()) / (getMaximum() - getMinimum());
    return skew == 1.0f ? proportion : std::pow (proportion, skew);
}

float FloatParameter::getRealValueForText (const juce::String& text) const
{
    return (float) text.getDoubleValue();
}

void FloatParameter::setSkewForCentre (float centreReal)
{
    const auto range = getMaximum() - getMinimum();

    if (! (range > 0.0f))
        return;

    // For a range of 0 to 100 and a centre of 25 this is log 0.5 / log 0.25 = 0.5, and 0.25 ^ 0.5
    // is indeed 0.5.
    const auto newSkew = std::log (0.5f) / std::log ((centreReal - getMinimum()) / range);

    if (newSkew == skew)
        return;

    // Has to be read while the old skew still applies. In that example a default of 25 moves from
    // normalised 0.25 to 0.5.
    const auto defaultReal = normalisedToReal (getDefaultValue());
    skew = newSkew;
    // The cache is keyed by the normalised value alone, so an entry from the old skew would still
    // match. It is emptied before setDefaultValue, which may convert again.
    lastSkewedConversion.store (~uint64_t {}, std::memory_order_relaxed);
    setDefaultValue (realToNormalised (defaultReal));
    value.exchange (getDefaultValue());
}
