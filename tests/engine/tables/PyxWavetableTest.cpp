/*
 * Tests how a wavetable is cut into frames, filtered into levels and given its edge window, and
 * what becomes of unusable files. The layout tests call static functions with plain numbers; the
 * decoding tests write a file into the fixture's folder, load it and inspect the result. Failed
 * files must all end in the state that expectFailed describes, which differs from a loaded table
 * without frames. Expected samples come from the same generated signal that was written to the
 * file.
 */
#include "engine/tables/PyxWavetable.h"

#include "support/Spectrum.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numeric>
#include <tuple>

#include <sys/stat.h>

using pyx::test::ramp;
using pyx::test::writeMonoFile;

namespace
{
PyxWavetable::Ptr decode (const juce::File& file, bool is3D)
{
    PyxWavetable::Ptr table (new PyxWavetable (file, is3D));
    table->load();
    return table;
}

// A rising ramp over `length` samples: every bin of its spectrum is used.
std::vector<float> naiveSaw (int length)
{
    // For 2048 samples the values run from -1 to about 0.999, so the mean is -1 / 2048 and not
    // zero. The tests of the last level have a small offset to find.
    std::vector<float> cycle ((size_t) length);

    for (int i = 0; i < length; ++i)
        cycle[(size_t) i] = 2.0f * (float) i / (float) length - 1.0f;

    return cycle;
}

// Ranges are not checked: start + count must stay within the vector, and count must not be zero.
float mean (const std::vector<float>& samples, int start, int count)
{
    return std::accumulate (samples.begin() + start, samples.begin() + start + count, 0.0f) / (float) count;
}

// A failed table still owns one frame holding a single silent sample, while reporting a frame size
// of 0. The ASSERT lines guard the sample read after them; on failure they leave this helper, not
// the calling test.
void expectFailed (const PyxWavetable& table)
{
    EXPECT_FALSE (table.isLoaded());
    EXPECT_EQ (table.getFrameSize(), 0);
    EXPECT_EQ (table.getNumFrames(), 1);
    EXPECT_EQ (table.getLoadedFile(), juce::File());
    ASSERT_EQ (table.getLevels().getNumChannels(), 1);
    ASSERT_EQ (table.getLevels().getNumSamples(), 1);
    EXPECT_EQ (table.getLevels().getSample (0, 0), 0.0f);
}

} // namespace

//==============================================================================
TEST (PyxWavetableLayout, CutsFilesIntoFramesByTheirKind)
{
    struct Case
    {
        juce::int64 length;
        bool is3D;
        int frameSize, numFrames;
    };

    // A file that is not 3D is one frame of its own length up to 16,384, with an odd last sample
    // dropped: 2049 gives 2048, and 1 gives nothing. Beyond that it is cut into frames of 16,384,
    // so 40,000 gives two. A 3D file is cut by 2048 whatever its length. The maximum length
    // divides evenly by both sizes, into 10,496 and 1312 frames.
    const Case cases[] = {
        { 2048, false, 2048, 1 },
        { 2049, false, 2048, 1 },
        { 3000, false, 3000, 1 },
        { 40'000, false, 16'384, 2 },
        { 1, false, 0, 0 },
        { 2048 * 64, true, 2048, 64 },
        { 5000, true, 2048, 2 },
        { 1000, true, 2048, 0 },
        // Longer files are read only up to the maximum length.
        { 30'000'000, true, 2048, 21'495'808 / 2048 },
        { 30'000'000, false, 16'384, 21'495'808 / 16'384 },
    };

    for (const auto& c : cases)
    {
        const auto layout = PyxWavetable::getFrameLayout (c.length, c.is3D);
        EXPECT_EQ (layout.frameSize, c.frameSize) << c.length << (c.is3D ? " 3D" : "");
        EXPECT_EQ (layout.numFrames, c.numFrames) << c.length << (c.is3D ? " 3D" : "");
    }
}

TEST (PyxWavetableLayout, LevelTopBinsFallAQuarterOctaveApart)
{
    // Each entry is 1102 / 2^(level / 4) rounded down, so four levels halve it: 1102, 551, 275.
    // Low entries repeat because of the rounding. At level 41 the quotient is about 0.905, which
    // becomes 0 and leaves just the constant part of the frame.
    const int expected[PyxWavetable::numLevels] = {
        1102, 926, 779, 655, 551, 463, 389, 327, 275, 231, 194, 163, 137, 115,
        97, 81, 68, 57, 48, 40, 34, 28, 24, 20, 17, 14, 12, 10,
        8, 7, 6, 5, 4, 3, 3, 2, 2, 1, 1, 1, 1, 0,
    };

    for (int level = 0; level < PyxWavetable::numLevels; ++level)
        EXPECT_EQ (PyxWavetable::getTopBin (level), expected[level]) << "level " << level;
}

//==============================================================================
class PyxWavetableDecoding : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so this initialiser runs again before
    // every one.
    juce::File folder = pyx::test::makeTestFolder ("wavetable-decoding");
};

TEST_F (PyxWavetableDecoding, DecodedFilesGetTheirFrameSizeFrameCountAndTransformSize)
{
    struct Case
    {
        int length;
        bool is3D;
        int frameSize, numFrames, fftSize;
    };

    // The transform size is the next power of two at or above the frame size, so 3000 needs 4096
    // while 2048 stays as it is.
    const Case cases[] = {
        { 2048, false, 2048, 1, 2048 },
        { 2049, false, 2048, 1, 2048 },
        { 3000, false, 3000, 1, 4096 },
        { 40'000, false, 16'384, 2, 16'384 },
        { 5000, true, 2048, 2, 2048 },
        { 2048 * 64, true, 2048, 64, 2048 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.length) + (c.is3D ? " 3D" : ""));
        const auto file = writeMonoFile (folder.getChildFile ("t" + juce::String (c.length) + ".wav"), ramp (c.length));
        const auto table = decode (file, c.is3D);

        EXPECT_TRUE (table->isLoaded());
        EXPECT_EQ (table->getLoadedFile(), file);
        EXPECT_EQ (table->getFrameSize(), c.frameSize);
        EXPECT_EQ (table->getNumFrames(), c.numFrames);
        EXPECT_EQ (table->getFFTSize(), c.fftSize);
        EXPECT_EQ (table->getLevels().getNumChannels(), c.numFrames);
        // One channel per frame holds its levels, each with one guard sample added. For a frame
        // size of 2048 that is 42 * 2049 = 86,058 samples.
        EXPECT_EQ (table->getLevels().getNumSamples(), PyxWavetable::numLevels * (c.frameSize + 1));
    }
}

TEST_F (PyxWavetableDecoding, SingleCycleKeepsTheCycleAtLevelZeroAndItsMeanAtTheLast)
{
    const auto cycle = naiveSaw (2048);
    const auto table = decode (writeMonoFile (folder.getChildFile ("cycle.wav"), cycle), false);
    ASSERT_TRUE (table->isLoaded());

    // At this frame size the highest bin is 1024, below level 0's top bin of 1102, so level 0
    // loses nothing and must match the input sample by sample.
    const auto* level0 = table->getLevel (0, 0);
    const auto* level41 = table->getLevel (0, 41);
    const auto cycleMean = mean (cycle, 0, 2048);

    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_NEAR (level0[i], cycle[(size_t) i], 1.0e-5f) << i;
        ASSERT_NEAR (level41[i], cycleMean, 1.0e-6f) << i;
    }

    // Each level's guard sample repeats its first sample.
    for (int level = 0; level < PyxWavetable::numLevels; ++level)
        EXPECT_EQ (table->getLevel (0, level)[2048], table->getLevel (0, level)[0]) << level;
}

TEST_F (PyxWavetableDecoding, SamplesThatAreNotFiniteBecomeSilenceAndHugeOnesAreBounded)
{
    auto cycle = naiveSaw (2048);
    auto playable = cycle;
    const auto limit = PyxWavetable::maximumSampleMagnitude;

    // NaN and infinity have no usable size and turn into 0, whereas finite values that are too
    // large keep their sign and stop at the limit. The playable copy records what the decoder
    // should have worked from.
    for (auto [index, wild, kept] : { std::tuple { 10, std::numeric_limits<float>::quiet_NaN(), 0.0f },
                                      std::tuple { 500, std::numeric_limits<float>::infinity(), 0.0f },
                                      std::tuple { 1000, 1.0e30f, limit },
                                      std::tuple { 1500, -1.0e30f, -limit } })
    {
        cycle[(size_t) index] = wild;
        playable[(size_t) index] = kept;
    }

    const auto table = decode (writeMonoFile (folder.getChildFile ("wild.wav"), cycle), false);
    ASSERT_TRUE (table->isLoaded());

    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR (table->getLevel (0, 0)[i], playable[(size_t) i], 1.0e-4f) << i;

    // A single NaN entering the transform would spread to the whole spectrum and so to each level.
    // The loop therefore covers them all, and runs to index 2048 to include the guard sample.
    for (int level = 0; level < PyxWavetable::numLevels; ++level)
        for (int i = 0; i <= 2048; ++i)
            ASSERT_TRUE (std::isfinite (table->getLevel (0, level)[i])) << level << " " << i;
}

TEST_F (PyxWavetableDecoding, FramesComeFromConsecutiveStretchesAndTheTailIsUnused)
{
    // 3D, 5000 samples: frames at 0 and 2048; the last 904 samples are unused.
    const auto samples3D = ramp (5000);
    const auto table3D = decode (writeMonoFile (folder.getChildFile ("five.wav"), samples3D), true);
    ASSERT_EQ (table3D->getNumFrames(), 2);

    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR (table3D->getLevel (1, 0)[i], samples3D[(size_t) (2048 + i)], 1.0e-5f) << i;

    // Not 3D, 40,000 samples: two frames of 16,384, told apart by their means.
    const auto samples = ramp (40'000);
    const auto table = decode (writeMonoFile (folder.getChildFile ("forty.wav"), samples), false);
    ASSERT_EQ (table->getNumFrames(), 2);
    // The last level is constant across a frame, so index 100 is an arbitrary choice.
    EXPECT_NEAR (table->getLevel (0, 41)[100], mean (samples, 0, 16'384), 1.0e-5f);
    EXPECT_NEAR (table->getLevel (1, 41)[100], mean (samples, 16'384, 16'384), 1.0e-5f);
}

TEST_F (PyxWavetableDecoding, EveryBasicFormatDecodes)
{
    // Two 3D frames of a sine; the lossless formats return it to their
    // resolution, the lossy one closely.
    std::vector<float> sine (4096);

    // The period is 2048 samples, so both frames hold the same whole cycle.
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) i / 2048.0f);

    const std::pair<const char*, float> cases[] = {
        { "sine.wav", 1.0e-5f }, { "sine.aif", 1.0e-5f }, { "sine.flac", 1.0e-5f }, { "sine.ogg", 0.05f },
    };

    for (const auto& [name, tolerance] : cases)
    {
        SCOPED_TRACE (name);
        const auto table = decode (writeMonoFile (folder.getChildFile (name), sine), true);

        ASSERT_TRUE (table->isLoaded());
        // One frame is enough here, so a codec that returns a somewhat different length still
        // passes.
        ASSERT_GE (table->getNumFrames(), 1);

        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR (table->getLevel (0, 0)[i], sine[(size_t) i], tolerance) << i;
    }
}

TEST_F (PyxWavetableDecoding, OnlyTheLeftChannelOfAStereoFileIsRead)
{
    const auto left = naiveSaw (2048);
    // A constant right channel makes any mixing visible: averaging the first samples, -1 and 0.5,
    // would give -0.25 where -1 is expected.
    const std::vector<float> right (2048, 0.5f);
    const auto file = pyx::test::writeAudioFile (folder.getChildFile ("stereo.wav"), { left, right });
    const auto table = decode (file, false);

    ASSERT_EQ (table->getNumFrames(), 1);

    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR (table->getLevel (0, 0)[i], left[(size_t) i], 1.0e-5f) << i;
}

TEST_F (PyxWavetableDecoding, FilesShorterThanOneFrameLoadWithoutFrames)
{
    // Too little audio is not a failure: the table counts as loaded but has zero frames and no
    // loaded file. A failed table reports one frame instead. The 3D case falls short of 2048, and
    // the other loses its single odd sample.
    for (const auto& [length, is3D] : { std::pair { 1000, true }, std::pair { 1, false } })
    {
        SCOPED_TRACE (length);
        const auto table = decode (writeMonoFile (folder.getChildFile ("short.wav"), ramp (length)), is3D);

        EXPECT_TRUE (table->isLoaded());
        EXPECT_EQ (table->getFrameSize(), 0);
        EXPECT_EQ (table->getNumFrames(), 0);
        EXPECT_EQ (table->getLevels().getNumChannels(), 0);
        EXPECT_EQ (table->getLoadedFile(), juce::File());
    }
}

TEST_F (PyxWavetableDecoding, WhatIsNotAudioBecomesAFailedTable)
{
    const auto text = folder.getChildFile ("notes.wav");
    text.replaceWithText ("this is not a wave file at all, just some words");
    const auto empty = folder.getChildFile ("empty.wav");
    empty.create();
    const auto noChannels = pyx::test::writeClaimingWavHeader (folder.getChildFile ("no-channels.wav"), 4096, 0);
    const auto fifo = folder.getChildFile ("fifo.wav");
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a decoder that simply opened this path would hang the test.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& file : { text, empty, noChannels, fifo, folder.getChildFile ("missing.wav"), folder })
    {
        SCOPED_TRACE (file.getFileName());
        expectFailed (*decode (file, false));
    }
}

TEST_F (PyxWavetableDecoding, AFileClaimingMoreThanMemoryAllowsFailsAtOnce)
{
    // 44 bytes claiming some four billion samples: capped at the maximum
    // length, the levels would still need about 3.6 GB.
    const auto hostile = pyx::test::writeClaimingWavHeader (folder.getChildFile ("huge.wav"), 0xfffffff0u, 1);
    {
        // Shows that the framework itself accepts this header and reports the huge length. The
        // failure expected below therefore can't be put down to an unreadable header. The inner
        // scope closes the reader before the table is decoded.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (hostile));
        ASSERT_NE (reader, nullptr);
        EXPECT_GT (reader->lengthInSamples, PyxWavetable::maximumLength);
    }

    const auto layout = PyxWavetable::getFrameLayout (PyxWavetable::maximumLength, false);
    // The product is 1312 * 42 * 16,385 = 902,879,040 samples, at four bytes each.
    EXPECT_FALSE (DecodedTable::fitsInTableMemory ((juce::int64) layout.numFrames * PyxWavetable::numLevels * (layout.frameSize + 1)));

    const auto start = std::chrono::steady_clock::now();
    const auto table = decode (hostile, false);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    expectFailed (*table);
    // The time limit would expose a decoder that first reads or allocates the claimed amount and
    // gives up later.
    EXPECT_LT (elapsed, std::chrono::seconds (1));
}

TEST_F (PyxWavetableDecoding, EachLevelHoldsNoPartialAboveItsTopBin)
{
    const auto cycle = naiveSaw (2048);
    const auto table = decode (writeMonoFile (folder.getChildFile ("saw.wav"), cycle), false);
    ASSERT_TRUE (table->isLoaded());

    const auto original = pyx::test::magnitudeSpectrum (cycle.data(), 2048);

    // A sample of levels from both ends and between, including 40 and 41, where the top bin goes
    // from 1 to 0.
    for (const auto level : { 0, 4, 12, 20, 28, 36, 40, 41 })
    {
        SCOPED_TRACE ("level " + juce::String (level));
        const auto spectrum = pyx::test::magnitudeSpectrum (table->getLevel (0, level), 2048);
        // A 2048-sample frame has no bins above 1024, so level 0's top bin of 1102 is capped to
        // keep the description of the spectrum in range.
        const auto top = std::min (PyxWavetable::getTopBin (level), 1024);

        for (int bin = 0; bin <= 1024; ++bin)
        {
            // The top bin itself must survive; filtering starts at the one after it. Level 4, for
            // example, keeps bin 551 and drops 552. Both tolerances scale with the fundamental, so
            // they don't depend on how the spectrum is normalised.
            if (bin <= top)
                ASSERT_NEAR (spectrum[(size_t) bin], original[(size_t) bin], 1.0e-3f * original[1]) << bin;
            else
                ASSERT_LT (spectrum[(size_t) bin], 1.0e-4f * original[1]) << bin;
        }
    }
}

TEST_F (PyxWavetableDecoding, EdgeWindowRisesStaysFlatAndFalls)
{
    const auto table = decode (writeMonoFile (folder.getChildFile ("window.wav"), ramp (2048)), false);
    const auto& window = table->getEdgeWindow();
    ASSERT_EQ (window.getNumChannels(), 2);
    // One entry more than the frame size, matching the guard sample of the levels.
    ASSERT_EQ (window.getNumSamples(), 2049);

    const auto* w = window.getReadPointer (0);
    const auto* d = window.getReadPointer (1);
    const auto pi = juce::MathConstants<float>::pi;

    EXPECT_EQ (w[0], 0.0f);
    EXPECT_NEAR (w[1], std::sin (2.0f * pi / 2048.0f), 1.0e-6f);
    EXPECT_NEAR (w[511], std::sin (2.0f * pi * 511.0f / 2048.0f), 1.0e-6f);
    // The fall mirrors the rise: w[1536 + k] equals w[511 - k], so the last sample of the frame,
    // 2047, takes the value of w[0].
    EXPECT_EQ (w[1536], w[511]);
    EXPECT_EQ (w[2047], 0.0f);
    EXPECT_EQ (w[2048], 0.0f);

    for (int i = 512; i < 1536; ++i)
        ASSERT_EQ (w[i], 1.0f) << i;

    // The second channel stores the step to the next sample, so a value between two samples is
    // w[i] + fraction * d[i] without reading a second window entry.
    for (int i = 0; i < 2048; ++i)
        ASSERT_EQ (d[i], w[i + 1] - w[i]) << i;

    EXPECT_EQ (d[2048], w[0]);
}

TEST_F (PyxWavetableDecoding, EdgeWindowOfAnUnevenQuarterLeavesTheRemainderAtZero)
{
    // 2050 = 4 * 512 + 2: the two samples after the flat part stay 0.
    const auto table = decode (writeMonoFile (folder.getChildFile ("uneven.wav"), ramp (2050)), false);
    // The pointer refers to storage owned by the table, so the table variable has to outlive its
    // use.
    const auto* w = table->getEdgeWindow().getReadPointer (0);

    EXPECT_EQ (w[1535], 1.0f);
    EXPECT_EQ (w[1536], 0.0f);
    EXPECT_EQ (w[1537], 0.0f);
    // The falling quarter is placed from the end of the frame: 2050 - 512 = 1538 is its first
    // sample, and it ends at 2049.
    EXPECT_EQ (w[1538], w[511]);
    // The equality above would also hold if both samples were zero; this makes sure the fall
    // starts near full height.
    EXPECT_GT (w[1538], 0.9f);
    EXPECT_EQ (w[2049], 0.0f);
}
