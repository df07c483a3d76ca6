/*
 * Pins down how a row converts between its real and its normalised value, and when a change
 * reaches the algorithm that owns the rows. The algorithm under test only adds constants and
 * counts its coefficient updates, so a sample that moved proves that rendering ran and the counter
 * shows how often the rows were taken over. Conversions are checked on fresh tables with one row
 * each. The later tests rely on the order of their calls, since a pending change is consumed by
 * the next processing call.
 */
#include "effects/rack/algorithms/Effects.h"

#include <gtest/gtest.h>

namespace
{
// An algorithm that adds 1 to every sample, with rows of every kind under test.
struct TableAlgorithm : public Effects
{
    void reset() override {}
    void updateCoefficients() override { ++updates; }

    void renderStereo (float* left, float* right, int numSamples, const Position&, bool) noexcept override
    {
        for (int i = 0; i < numSamples; ++i)
        {
            left[i] += 1.0f;
            right[i] += 1.0f;
        }
    }

    // Adds 2 where the stereo path adds 1, so the result alone tells which of the two paths
    // process() took.
    void renderMono (float* samples, int numSamples, const Position&) noexcept override
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] += 2.0f;
    }

    // Makes the inherited change flag readable from the tests.
    bool hasChanged() const { return changed; }
    int updates = 0;
};

struct Conversion
{
    const char* what;
    // Adds a single row to an empty table, so the row under test has index 0 in every case.
    std::function<void (ParameterHandling&)> add;
    float normalised;
    double real; // the real value read at `normalised`, which setting it stores back
};
} // namespace

TEST (ParameterHandling, EachKindReadsAndSetsItsRealValue)
{
    using P = ParameterHandling;
    // Some of the numbers: the integer row gives 2 + 0.25 * (18 - 2) = 6; the sample time gives
    // 0.1171875 * 4096 = 480 samples, which is 10 ms at 48 kHz; the cubic row gives 1 + 0.5^3 * 19
    // = 3.375; the logarithmic row's middle is the geometric mean of its ends.
    const Conversion cases[] = {
        { "reciprocal 0.5", [] (P& t) { t.addParameter ("Rate", 2, 0.0f); }, 0.5f, 1.0 },
        { "reciprocal 0", [] (P& t) { t.addParameter ("Rate", 2, 0.0f); }, 0.0f, 0.025 },
        { "reciprocal 1", [] (P& t) { t.addParameter ("Rate", 2, 0.0f); }, 1.0f, 40.0 },
        { "list middle", [] (P& t) { t.addParameter ("Div", 20, 0.0f); }, 0.5f, 7.0 },
        { "list 24", [] (P& t) { t.addParameter ("Div", 20, 0.0f); }, 0.25f, 24.0 },
        { "integer", [] (P& t) { t.addRangedParameter ("N", P::integer, P::noUnit, 2, 18, 0.0f); }, 0.25f, 6.0 },
        { "sample time", [] (P& t) { t.addRangedParameter ("D", P::sampleTime, P::milliseconds, 0, 4096, 0.0f); },
          0.1171875f, 10.0 },
        { "linear", [] (P& t) { t.addParameter ("Fb", 5, 0.0f); }, 0.75f, 50.0 },
        { "cubic", [] (P& t) { t.addParameter ("Ratio", 21, 0.0f); }, 0.5f, 1.0 + 0.125 * 19.0 },
        { "logarithmic", [] (P& t) { t.addParameter ("Cutoff", 0, 0.0f); }, 0.5f, std::sqrt (20.0 * 20000.0) },
        { "switch", [] (P& t) { t.addParameter ("On", 19, 0.0f); }, 1.0f, 1.0 },
    };

    for (const auto& c : cases)
    {
        TableAlgorithm table;
        // The sample time case needs this rate: its range is in samples but its real value in
        // milliseconds.
        table.setSampleRate (48000.0);
        c.add (table);

        // With a 0 sent first, the next call is an ordinary change and not the row's first value,
        // which has a test of its own below.
        table.setParameterValue (0, 0.0);
        table.setParameterValue (0, c.real);
        EXPECT_NEAR (table.getNormalisedValue (0), c.normalised, 1.0e-6f) << c.what;
        EXPECT_NEAR ((double) table.getParameterValue (0), c.real, c.real * 1.0e-6) << c.what;
    }
}

TEST (ParameterHandling, EdgesOfTheKinds)
{
    TableAlgorithm table;
    table.setSampleRate (48000.0);
    table.addRangedParameter ("N", ParameterHandling::integer, ParameterHandling::noUnit, 2, 18, 0.2f);
    table.addRangedParameter ("D", ParameterHandling::sampleTime, ParameterHandling::milliseconds, 0, 4096, 0.5f);
    table.addParameter ("Div", 20, 0.5f);
    table.addParameter ("Level", 12, 0.5f);

    EXPECT_EQ ((int) table.getParameterValue (0), 5) << "2 + round (3.2)";
    // Half of 4096 samples, at 48 samples per millisecond: about 42.67 ms.
    EXPECT_NEAR ((double) table.getParameterValue (1), 2048.0 / 48.0, 1.0e-9);

    // The row starts at 0.5, so the 0 read back is the effect of this call.
    table.setParameterValue (2, 10);
    EXPECT_EQ (table.getNormalisedValue (2), 0.0f) << "a value outside the list";

    table.setParameterValue (3, 20.0);
    EXPECT_EQ (table.getNormalisedValue (3), 1.0f) << "beyond the range holds the end";
    EXPECT_EQ ((double) table.getParameterValue (3), 0.0);
    table.setParameterValue (3, -1000.0);
    EXPECT_EQ (table.getNormalisedValue (3), 0.0f);

    table.setParameterValue (3, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (table.getNormalisedValue (3), 0.0f) << "no place on the scale keeps the row";
}

TEST (ParameterHandling, HoldsSixteenRowsAndMarksOnlyRealChanges)
{
    TableAlgorithm table;
    // One row more than fits: the seventeenth is dropped and row 15 keeps its name.
    for (int row = 0; row < 17; ++row)
        table.addParameter ("Row " + juce::String (row), 4, 0.5f);

    EXPECT_EQ (table.getNumParameters(), 16);
    EXPECT_EQ (table.getParameterName (15), "Row 15");

    float left = 0.0f, right = 0.0f;
    table.processStereo (&left, &right, 1, {}, false);
    EXPECT_EQ (left, 0.0f) << "nothing is processed before the sample rate is known";
    EXPECT_EQ (table.updates, 0);

    table.setSampleRate (44100.0);
    table.processStereo (&left, &right, 1, {}, false);
    EXPECT_EQ (left, 1.0f);
    EXPECT_EQ (table.updates, 1);

    // The row still stands at its initial 0.5. Comparing with a remembered value that began as 0
    // would take this call for a repeat and leave the row there.
    table.setParameterValue (2, 0.0);
    EXPECT_EQ (table.getNormalisedValue (2), 0.0f) << "the first value of a row counts, 0 too";
    table.processStereo (&left, &right, 1, {}, false);
    table.setParameterValue (3, 40.0);
    EXPECT_TRUE (table.hasChanged());
    table.processStereo (&left, &right, 1, {}, false);
    table.setParameterValue (3, 40.0);
    EXPECT_FALSE (table.hasChanged()) << "the same real value again changes nothing";
    // The count stays at 3: one update for the first pass, one for row 2 and one for row 3.
    // Neither the repeated 40 nor this call without samples adds another.
    table.processStereo (&left, &right, 0, {}, false);
    EXPECT_EQ (table.updates, 3);
}

// No sample rate is set here; the sixteen values alone make the algorithm ready, and the next call
// takes them over in a single update.
TEST (Effects, SixteenNormalisedValuesAtOnceReadyTheAlgorithm)
{
    TableAlgorithm table;
    for (int row = 0; row < ParameterHandling::maxRows; ++row)
        table.addParameter ("Row", 4, 0.0f);

    float sample = 0.0f;
    table.process (&sample, 1, {});
    EXPECT_EQ (sample, 0.0f) << "not ready before";

    std::array<double, ParameterHandling::maxRows> values {};
    for (size_t row = 0; row < values.size(); ++row)
        values[row] = (double) row / 16.0;
    table.setParameters (values);

    EXPECT_TRUE (table.isReady());
    EXPECT_TRUE (table.hasChanged());
    EXPECT_FLOAT_EQ (table.getNormalisedValue (15), 15.0f / 16.0f);
    EXPECT_DOUBLE_EQ ((double) table.getParameterValue (3), 100.0 * 3.0 / 16.0);
    table.process (&sample, 1, {});
    EXPECT_EQ (sample, 2.0f) << "one channel";
    EXPECT_EQ (table.updates, 1);
    EXPECT_EQ (table.reservedQuery(), 0);
}
