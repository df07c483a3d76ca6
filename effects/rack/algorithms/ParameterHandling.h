#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The parameter table of an effect algorithm: up to sixteen rows, each a
// normalised value 0..1 with the rule that turns it into a real value (Hz,
// dB, ms, a count, a switch) and back. Rows are added by the algorithm's
// constructor, in row order; the hosting module sets real values into them
// and the algorithm reads them. Setting a value that a row already holds
// changes nothing, so pushing unchanged values every block is nearly free.
// Nothing here allocates once the rows exist.
class ParameterHandling
{
public:
    static constexpr int maxRows = 16;

    // How a row converts between its normalised and its real value.
    enum Kind
    {
        raw = 0,                 // the value itself
        toggle = 1,              // above 0.5 is on
        integer = 2,             // an integer of the range
        logarithmicInteger = 3,  // an integer on a logarithmic scale
        list = 4,                // one of the row's choices
        namedChoice = 5,         // an index among the row's choice names
        linear = 6,
        cubic = 7,               // minimum + v^3 * range
        logarithmic = 8,
        reciprocalSymmetric = 9, // maximum^(2v - 1): 1/maximum .. maximum, 1 in the middle
        sampleTime = 10,         // a share of maximum samples, read in seconds (ms with unit milliseconds)
        cubicSampleTime = 11     // the same on a cubic scale
    };

    enum Unit
    {
        noUnit = 0,
        decibels = 1,
        hertz = 2,
        percent = 3,
        milliseconds = 5,
        degrees = 6,
        ratio = 8
    };

    virtual ~ParameterHandling() = default;

    // Appends a row whose kind, unit and range come from the preset number
    // (0 .. 23; any other gives a raw row without a range). Ignored once the
    // table holds sixteen rows.
    void addParameter (const juce::String& name, int preset, float initialValue);

    // Appends a row with an explicit kind, unit and range (ints or doubles).
    void addRangedParameter (const juce::String& name, int kind, int unit,
                             const juce::var& minimum, const juce::var& maximum, float initialValue);

    // The row's real value by its kind (a double, an int or a bool).
    juce::var getParameterValue (int row) const;

    // Stores the normalised value of the real value x, limited to 0..1, and
    // marks the coefficients for recalculation; nothing happens when x is the
    // value last given to the row.
    void setParameterValue (int row, const juce::var& x);

    float getNormalisedValue (int row) const noexcept { return rows[(size_t) row].value; }
    const juce::String& getParameterName (int row) const noexcept { return rows[(size_t) row].name; }
    int getNumParameters() const noexcept { return count; }

protected:
    // Stores a normalised value into a row as it stands.
    void storeNormalisedValue (int row, float normalised) noexcept { rows[(size_t) row].value = normalised; }

    double sampleRate = 44100.0;
    bool changed = true;   // a row or the sample rate changed since the last coefficient update

private:
    struct Row
    {
        float value = 0.0f;
        juce::var lastSet;
        juce::String name;
        int kind = raw;
        int unit = noUnit;
        juce::var minimum, maximum;
        juce::Array<int> choices;
        juce::StringArray choiceNames;
    };

    Row* appendRow (const juce::String& name, float initialValue);
    double normalisedFromReal (const Row& row, const juce::var& x) const;

    std::array<Row, maxRows> rows;
    int count = 0;
};
