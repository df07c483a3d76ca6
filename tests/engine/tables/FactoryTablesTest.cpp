/*
 * Checks the factory wavetable files by decoding them and comparing layout, peak and harmonic
 * content with what each name promises. Paths are built once at the top, and decode turns a path
 * into a loaded table. The shape functions give expected harmonic amplitudes, which
 * expectHarmonics compares with the measured spectrum of one frame. The tests need the staged data
 * folder to exist before they run.
 */
#include "engine/tables/PyxWavetable.h"

#include "support/Spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

// The factory tables as the build writes them into the shared-data staging
// folder, read back through the wavetable decoder.
namespace
{
// Globals in one source file are initialised in the order they stand, so waves has to come before
// the folders derived from it.
const juce::File waves = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves");
const juce::File analog = waves.getChildFile ("Factory/Main Osc/Analog");
// Every morphing table of the factory.
const juce::File wavetables3D = waves.getChildFile ("Factory/Main Osc/3D Wavetables");
// The folders of single cycles, each table beside its "HD" variant.
const juce::File singleCycleFolders[] { analog, waves.getChildFile ("Factory/Main Osc/PYX Legacy"),
                                        waves.getChildFile ("Factory/Main Osc/Digital") };

// The search doesn't enter subfolders, so the HD variants are not listed beside the plain tables.
// The pattern also passes over .aif files, which is why the tests name Sine.aif themselves.
juce::Array<juce::File> tablesIn (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, false, "*.wav");
}
const juce::File subs = waves.getChildFile ("Factory/Subs");

PyxWavetable::Ptr decode (const juce::File& file)
{
    // A table is 3D when its folder's path says so.
    PyxWavetable::Ptr table (new PyxWavetable (file, file.getParentDirectory().getFullPathName().contains ("3D")));
    table->load();
    return table;
}

// Relative amplitude of harmonic n of a shape, harmonic 1 being 1.
using Harmonics = std::function<double (int n)>;

// These shapes are defined for n from 1 up; n = 0 would divide by zero in the saw. Signs are left
// out because they are compared with magnitudes.
double sawHarmonic (int n)      { return 1.0 / n; }
double squareHarmonic (int n)   { return n % 2 == 1 ? 1.0 / n : 0.0; }
double triangleHarmonic (int n) { return n % 2 == 1 ? 1.0 / (n * n) : 0.0; }
double sineHarmonic (int n)     { return n == 1 ? 1.0 : 0.0; }

// A pulse's harmonic n is proportional to |sin(pi n width)| / n, here divided by the value for n =
// 1. With width 0.25, harmonic 2 is 1 / (2 * 0.7071) = 0.7071 and harmonic 4 vanishes. The width
// must lie strictly between 0 and 1, or the divisor is zero.
Harmonics pulseHarmonics (double width)
{
    const auto pi = juce::MathConstants<double>::pi;
    return [=] (int n) { return std::abs (std::sin (pi * n * width)) / (n * std::sin (pi * width)); };
}

// Harmonics 1..16 of one frame's widest level, relative to the first. Every
// frame is one cycle of a power-of-two length, so bin n is harmonic n, and
// level 0 keeps the file's harmonics up to bin 1102.
void expectHarmonics (const PyxWavetable& table, int frame, const Harmonics& expected)
{
    const auto length = table.getFrameSize();
    const auto spectrum = pyx::test::magnitudeSpectrum (table.getLevel (frame, 0), length);

    // Dividing by bin 1 removes the file's loudness from the comparison, and harmonic 1 is skipped
    // as it would be 1 by definition. The tolerance still tells the weakest triangle harmonic, 1 /
    // 225 = 0.0044, from zero.
    for (int n = 2; n <= 16; ++n)
        EXPECT_NEAR (spectrum[(size_t) n] / spectrum[1], expected (n), 2.0e-3) << "harmonic " << n;
}
} // namespace

TEST (FactoryTables, EveryTableDecodesWithItsExpectedShape)
{
    struct Case
    {
        juce::File file;
        int frameSize, numFrames;
    };

    std::vector<Case> cases {
        { subs.getChildFile ("Square.wav"), 2048, 1 },
        { subs.getChildFile ("Triangle.wav"), 2048, 1 },
        { subs.getChildFile ("Sine.aif"), 2048, 1 },
    };

    for (const auto& folder : singleCycleFolders)
    {
        for (const auto& file : tablesIn (folder))
        {
            cases.push_back ({ file, 2048, 1 });
            cases.push_back ({ folder.getChildFile ("HD").getChildFile (file.getFileName()), 16'384, 1 });
        }
    }

    for (const auto& file : tablesIn (wavetables3D))
        cases.push_back ({ file, 2048, 32 });

    // Without this, an empty or misplaced folder would add no cases and the loop below would pass
    // without testing it.
    EXPECT_GE (tablesIn (wavetables3D).size(), 9);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFullPathName());
        const auto table = decode (c.file);

        // Stops before the samples are read, since a failed table doesn't hold a full frame.
        ASSERT_TRUE (table->isLoaded());
        EXPECT_EQ (table->getFrameSize(), c.frameSize);
        EXPECT_EQ (table->getNumFrames(), c.numFrames);

        const auto range = juce::FloatVectorOperations::findMinAndMax (table->getLevel (0, 0), c.frameSize);
        // The larger excursion counts: a range of -0.9 to 0.7 gives a peak of 0.9.
        const auto peak = std::max (-range.getStart(), range.getEnd());
        EXPECT_GT (peak, 0.8f);
        EXPECT_LE (peak, 1.0f);
    }
}

TEST (FactoryTables, EverySingleCycleHasAnHDVariant)
{
    EXPECT_EQ (tablesIn (analog).size(), 6);

    for (const auto& folder : singleCycleFolders)
    {
        EXPECT_GE (tablesIn (folder).size(), 6) << folder.getFullPathName();

        for (const auto& table : tablesIn (folder))
            EXPECT_TRUE (folder.getChildFile ("HD").getChildFile (table.getFileName()).existsAsFile()) << table.getFullPathName();
    }
}

TEST (FactoryTables, SingleCyclesCarryTheirShapesHarmonics)
{
    const std::pair<juce::File, Harmonics> cases[] = {
        { analog.getChildFile ("- Saw -.wav"), sawHarmonic },
        { analog.getChildFile ("HD/- Saw -.wav"), sawHarmonic },
        { analog.getChildFile ("Square.wav"), squareHarmonic },
        { analog.getChildFile ("Triangle.wav"), triangleHarmonic },
        { analog.getChildFile ("Sine.wav"), sineHarmonic },
        { analog.getChildFile ("Pulse 25.wav"), pulseHarmonics (0.25) },
        { analog.getChildFile ("HD/Pulse 10.wav"), pulseHarmonics (0.10) },
        { subs.getChildFile ("Square.wav"), squareHarmonic },
        { subs.getChildFile ("Triangle.wav"), triangleHarmonic },
        { subs.getChildFile ("Sine.aif"), sineHarmonic },
    };

    for (const auto& [file, harmonics] : cases)
    {
        SCOPED_TRACE (file.getFullPathName());
        // The temporary pointer from decode lives until the full expression ends, so the table
        // stays valid throughout the call.
        expectHarmonics (*decode (file), 0, harmonics);
    }
}

TEST (FactoryTables, MorphingTablesRunFromTheirFirstShapeToTheirLast)
{
    // PWM starts as a square because a pulse of width 0.5 has the same harmonics: 1 / n for odd n
    // and none for even n.
    const std::tuple<const char*, Harmonics, Harmonics> cases[] = {
        { "Saw To Square.wav", sawHarmonic, squareHarmonic },
        { "PWM.wav", squareHarmonic, pulseHarmonics (0.05) },
        { "Harmonic Sweep.wav", sineHarmonic, sawHarmonic },
    };

    for (const auto& [name, first, last] : cases)
    {
        SCOPED_TRACE (name);
        const auto table = decode (wavetables3D.getChildFile (name));
        // Guards the read of frame 31 below, and also catches a failed load, which reports one
        // frame.
        ASSERT_EQ (table->getNumFrames(), 32);
        expectHarmonics (*table, 0, first);
        expectHarmonics (*table, 31, last);
    }
}
