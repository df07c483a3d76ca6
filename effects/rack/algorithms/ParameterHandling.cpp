/*
 * Converts the rows of an effect's parameter table between real values and normalised positions.
 * The two add methods fill rows through appendRow, from the preset table or from explicit bounds.
 * setParameterValue drops a repeated value, handles switches and lists itself and sends the
 * remaining kinds through normalisedFromReal, while getParameterValue applies the opposite formula
 * to the stored position. A change to the scale of a kind therefore has to be made in both
 * directions, or a value will not read back as it was set.
 */
#include "effects/rack/algorithms/ParameterHandling.h"

#include <cmath>

namespace
{
struct Preset
{
    // Plain ints, because the table also holds unit numbers (9, 10 and 11) that have no enumerator
    // in Unit.
    int kind, unit;
    double minimum, maximum;
};

// Kind, unit and range of each preset number of addParameter.
constexpr Preset presets[] = {
    { ParameterHandling::logarithmic, ParameterHandling::hertz, 20.0, 20000.0 },             // 0
    { ParameterHandling::reciprocalSymmetric, ParameterHandling::noUnit, 0.025, 40.0 },      // 1
    { ParameterHandling::reciprocalSymmetric, ParameterHandling::hertz, 0.025, 40.0 },       // 2
    { ParameterHandling::reciprocalSymmetric, ParameterHandling::hertz, 0.1, 10.0 },         // 3
    { ParameterHandling::linear, ParameterHandling::percent, 0.0, 100.0 },                   // 4
    { ParameterHandling::linear, ParameterHandling::percent, -100.0, 100.0 },                // 5
    { ParameterHandling::linear, ParameterHandling::decibels, 0.0, 5.0 },                    // 6
    { ParameterHandling::linear, ParameterHandling::decibels, 0.0, 20.0 },                   // 7
    { ParameterHandling::linear, ParameterHandling::decibels, 0.0, 40.0 },                   // 8
    { ParameterHandling::linear, ParameterHandling::decibels, -20.0, 0.0 },                  // 9
    { ParameterHandling::linear, ParameterHandling::decibels, -40.0, 0.0 },                  // 10
    { ParameterHandling::linear, ParameterHandling::decibels, -60.0, 0.0 },                  // 11
    { ParameterHandling::linear, ParameterHandling::decibels, -80.0, 0.0 },                  // 12
    { ParameterHandling::linear, ParameterHandling::decibels, -12.0, 12.0 },                 // 13
    { ParameterHandling::linear, ParameterHandling::decibels, -20.0, 20.0 },                 // 14
    { ParameterHandling::linear, ParameterHandling::decibels, -40.0, 40.0 },                 // 15
    { ParameterHandling::cubic, ParameterHandling::milliseconds, 0.1, 100.0 },               // 16
    { ParameterHandling::cubic, ParameterHandling::milliseconds, 10.0, 600.0 },              // 17
    { ParameterHandling::cubic, ParameterHandling::milliseconds, 100.0, 1200.0 },            // 18
    { ParameterHandling::toggle, ParameterHandling::noUnit, 0.0, 1.0 },                      // 19
    { ParameterHandling::list, 9, 0.0, 64.0 },                                               // 20
    { ParameterHandling::cubic, ParameterHandling::ratio, 1.0, 20.0 },                       // 21
    { ParameterHandling::linear, 10, -12.0, 12.0 },                                          // 22
    { ParameterHandling::linear, 11, -100.0, 100.0 },                                        // 23
};

// Must stay the index of the list entry in presets, as addParameter compares the preset number
// with it to decide whether to add choices.
constexpr int listPreset = 20;
constexpr int listChoices[] = { 0, 64, 32, 24, 16, 8, 7, 6, 5, 4, 3, 2, 1 };

// A real value given as a var, truncated towards zero.
int truncated (const juce::var& x)
{
    return x.isInt() || x.isInt64() || x.isBool() ? (int) x : (int) (double) x;
}

double power10 (double exponent) { return std::pow (10.0, exponent); }
} // namespace

// Returns a pointer into the fixed array, or null when the table is full, so count never passes
// maxRows. The initial value is stored as a normalised position, without conversion or limiting.
ParameterHandling::Row* ParameterHandling::appendRow (const juce::String& name, float initialValue)
{
    if (count >= maxRows)
        return nullptr;

    auto& row = rows[(size_t) count++];
    row = Row();
    row.name = name;
    row.value = initialValue;
    return &row;
}

void ParameterHandling::addParameter (const juce::String& name, int preset, float initialValue)
{
    auto* row = appendRow (name, initialValue);

    // An unknown preset number still leaves its row in the table, so the rows added after it keep
    // their expected numbers.
    if (row == nullptr || preset < 0 || preset >= (int) std::size (presets))
        return;

    const auto& p = presets[preset];
    row->kind = p.kind;
    row->unit = p.unit;
    row->minimum = p.minimum;
    row->maximum = p.maximum;

    if (preset == listPreset)
        for (auto choice : listChoices)
            row->choices.add (choice);
}

void ParameterHandling::addRangedParameter (const juce::String& name, int kind, int unit,
                                            const juce::var& minimum, const juce::var& maximum, float initialValue)
{
    auto* row = appendRow (name, initialValue);

    if (row == nullptr)
        return;

    row->kind = kind;
    row->unit = unit;
    row->maximum = maximum;
    // The formula of this kind uses the maximum alone, so the minimum passed in is ignored and
    // derived instead: a maximum of 40 gives 0.025.
    row->minimum = kind == reciprocalSymmetric ? juce::var (1.0 / (double) maximum) : minimum;
}

//==============================================================================
juce::var ParameterHandling::getParameterValue (int row) const
{
    const auto& r = rows[(size_t) row];
    const auto v = r.value;
    const auto minimum = (double) r.minimum, maximum = (double) r.maximum;
    // Rows without a range hold void vars, which read as 0 here; the raw and toggle kinds never
    // use them.
    const auto minInt = truncated (r.minimum), maxInt = truncated (r.maximum);
    const auto toMilliseconds = r.unit == milliseconds ? 1000.0 : 1.0;

    switch (r.kind)
    {
        case raw:                return (double) v;
        case toggle:             return v > 0.5f;
        // The offset is rounded before the minimum is added: for 1 .. 8 at 0.3, 2.1 rounds to 2
        // and the result is 3.
        case integer:            return minInt + juce::roundToInt (v * (float) (maxInt - minInt));
        case logarithmicInteger: return juce::roundToInt (power10 (std::log10 (minimum) + (std::log10 (maximum) - std::log10 (minimum)) * v));
        case list:               return r.choices.isEmpty() ? 0 : r.choices[juce::roundToInt ((float) (r.choices.size() - 1) * v)];
        case namedChoice:        return juce::roundToInt ((float) (r.choiceNames.size() - 1) * v);
        case linear:             return minimum + (maximum - minimum) * v;
        // Cubing gives the low end finer steps: 0.1 .. 100 at 0.5 reads 12.5875, not the middle of
        // the range.
        case cubic:              return minimum + (double) (v * v * v) * (maximum - minimum);
        // Interpolates between the logarithms of the bounds, so both must be above 0. For 20 ..
        // 20000, 0.5 gives about 632.5, the geometric mean.
        case logarithmic:        return power10 (std::log10 (minimum) + (std::log10 (maximum) - std::log10 (minimum)) * v);
        case reciprocalSymmetric: return std::pow (maximum, 2.0 * v - 1.0);
        // The maximum is a number of samples, so the time depends on the rate: 44100 samples at
        // 0.5 read 0.5 s at 44100 Hz, but 0.25 s at 88200 Hz.
        case sampleTime:         return (double) (v * (float) maxInt) / sampleRate * toMilliseconds;
        case cubicSampleTime:    return (double) (v * v * v * (float) maxInt) / sampleRate * toMilliseconds;
        default:                 return 0.0;
    }
}

// The inverse of getParameterValue for a real value x. The result is not limited and may be
// infinite or NaN; setParameterValue deals with both.
double ParameterHandling::normalisedFromReal (const Row& r, const juce::var& x) const
{
    const auto real = (double) x;
    const auto minimum = (double) r.minimum, maximum = (double) r.maximum;
    const auto minInt = truncated (r.minimum), maxInt = truncated (r.maximum);
    const auto fromMilliseconds = r.unit == milliseconds ? 0.001 : 1.0;
    // Lambdas, so that the logarithms and divisions run only for the kinds that need them.
    const auto logarithmicShare = [&] { return (std::log10 (real) - std::log10 (minimum)) / (std::log10 (maximum) - std::log10 (minimum)); };
    const auto sampleShare = [&] { return real / maxInt * sampleRate * fromMilliseconds; };

    switch (r.kind)
    {
        case raw:                 return real;
        // The cast makes this a floating-point division: 5 in 1 .. 8 gives 4 / 7, which reads back
        // as 5.
        case integer:             return (double) (truncated (x) - minInt) / (maxInt - minInt);
        case logarithmicInteger:
        case logarithmic:         return logarithmicShare();
        case namedChoice:         return (double) truncated (x) / (r.choiceNames.size() - 1);
        case linear:              return (real - minimum) / (maximum - minimum);
        case cubic:               return std::cbrt ((real - minimum) / (maximum - minimum));
        // The logarithm to base maximum, moved from -1 .. 1 to 0 .. 1: with a maximum of 10, 0.1
        // gives 0, 1 gives 0.5 and 10 gives 1.
        case reciprocalSymmetric: return std::log (real) / std::log (maximum) * 0.5 + 0.5;
        case sampleTime:          return sampleShare();
        case cubicSampleTime:     return std::cbrt (sampleShare());
        // Kinds without a formula keep their present position.
        default:                  return r.value;
    }
}

void ParameterHandling::setParameterValue (int row, const juce::var& x)
{
    auto& r = rows[(size_t) row];

    // A row never set before takes any value, 0 included.
    if (! r.lastSet.isVoid() && r.lastSet == x)
        return;

    // Remembered before conversion, so a value that is then limited or rejected is not converted
    // again when it is repeated.
    r.lastSet = x;
    changed = true;

    if (r.kind == toggle)
    {
        r.value = (bool) x ? 1.0f : 0.0f;
        return;
    }

    if (r.kind == list)
    {
        // indexOf gives -1 for a value that is not a choice, which selects the first entry just as
        // index 0 does. An index above 0 also implies at least two choices, so the divisor is
        // never 0. In the preset list, 16 has index 4 and is stored as 4 / 12.
        const auto index = r.choices.indexOf (truncated (x));
        r.value = index > 0 ? (float) index / (float) (r.choices.size() - 1) : 0.0f;
        return;
    }

    // A value with no place on the row's scale (NaN, a log of a negative)
    // leaves the row as it was.
    const auto normalised = normalisedFromReal (r, x);

    // Infinities pass this test and are limited: 0 Hz on a logarithmic row gives minus infinity
    // and is stored as 0.
    if (! std::isnan (normalised))
        r.value = (float) juce::jlimit (0.0, 1.0, normalised);
}
