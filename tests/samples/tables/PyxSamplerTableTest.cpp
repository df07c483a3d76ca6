/*
 * Writes small audio files into a test folder, decodes them into sampler tables and checks what
 * the tables hold. Covered are the sample layout with its wrap sample and slopes, the limit of two
 * channels, loop points, and the cleaning of extreme values. Files that cannot be used must leave
 * a table empty, and the static header check has to agree with the result of a real load.
 */
#include "samples/tables/PyxSamplerTable.h"

#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <sys/stat.h>

namespace
{
// Constructing the table does not decode the file; load() does, before this returns. A failure is
// not reported here, so callers look at isLoaded().
PyxSamplerTable::Ptr decode (const juce::File& file)
{
    PyxSamplerTable::Ptr table (new PyxSamplerTable (file));
    table->load();
    return table;
}

using pyx::test::loopMetadata;

class PyxSamplerTableTest : public ::testing::Test
{
protected:
    juce::File folder = pyx::test::makeTestFolder ("sampler-tables");
};
} // namespace

TEST_F (PyxSamplerTableTest, MonoFileGetsAnEvenLengthAWrapSampleAndBothSlopes)
{
    const std::vector<float> samples { 0.1f, 0.4f, -0.2f, 0.3f, 0.9f };
    const auto file = pyx::test::writeMonoFile (folder.getChildFile ("Five_A3.wav"), samples);
    const auto table = decode (file);

    ASSERT_TRUE (table->isLoaded());
    EXPECT_EQ (table->getLoadedFile(), file);
    EXPECT_EQ (table->getNumChannels(), 1);
    // Five samples are cut to four, the next lower even length, so the 0.9 at the end is dropped.
    EXPECT_EQ (table->getNumSamples(), 4);
    EXPECT_EQ (table->getSampleRate(), 44100.0f);
    EXPECT_EQ (table->getBitsPerSample(), 32);
    EXPECT_FALSE (table->hasLoop());

    const auto* s = table->getSamples().getReadPointer (0);
    const auto* forward = table->getForwardSlope().getReadPointer (0);
    const auto* backward = table->getBackwardSlope().getReadPointer (0);
    ASSERT_EQ (table->getSamples().getNumSamples(), 5);
    // One extra sample repeats the first, so reading one past the last sample wraps around without
    // a special case.
    EXPECT_EQ (s[4], s[0]);

    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ (s[n], samples[(size_t) n]);
        // At n = 3 this reaches the wrap sample: 0.1 - 0.3 gives a forward slope of -0.2, and the
        // backward slope is its negative.
        EXPECT_EQ (forward[n], s[n + 1] - s[n]);
        EXPECT_EQ (backward[n], s[n] - s[n + 1]);
    }

    EXPECT_EQ (forward[4], forward[0]);
    EXPECT_EQ (backward[4], backward[0]);
}

TEST_F (PyxSamplerTableTest, FilesWithMoreChannelsLoadTheirFirstTwo)
{
    pyx::test::Channels channels;

    // Each channel holds one constant, 0.1 to 0.6, so a single sample tells which channel it came
    // from.
    for (int c = 0; c < 6; ++c)
        channels.push_back (std::vector<float> (64, 0.1f * (float) (c + 1)));

    const auto table = decode (pyx::test::writeAudioFile (folder.getChildFile ("six.wav"), channels));

    ASSERT_TRUE (table->isLoaded());
    ASSERT_EQ (table->getNumChannels(), 2);
    EXPECT_FLOAT_EQ (table->getSamples().getSample (0, 10), 0.1f);
    EXPECT_FLOAT_EQ (table->getSamples().getSample (1, 10), 0.2f);
}

TEST_F (PyxSamplerTableTest, OnlyAnIncreasingLoopIsKept)
{
    struct Case
    {
        int start, end;
        bool kept;
    };

    // Start and end both fit in the 200 samples, so only their order decides. A rejected loop does
    // not fail the load; it reads back as 0 to 0.
    for (const auto& c : { Case { 10, 50, true }, Case { 100, 50, false }, Case { 0, 0, false } })
    {
        SCOPED_TRACE (juce::String (c.start) + ".." + juce::String (c.end));
        const auto file = pyx::test::writeAudioFile (folder.getChildFile ("loop.wav"), { pyx::test::ramp (200) },
                                                     loopMetadata (c.start, c.end));
        const auto table = decode (file);

        ASSERT_TRUE (table->isLoaded());
        EXPECT_EQ (table->hasLoop(), c.kept);
        EXPECT_EQ (table->getLoopStart(), c.kept ? c.start : 0);
        EXPECT_EQ (table->getLoopEnd(), c.kept ? c.end : 0);
    }
}

TEST_F (PyxSamplerTableTest, UnusableFilesFailAndLoadNothing)
{
    // Lengths are cut to an even number, which would leave nothing of a single sample.
    const auto oneSample = pyx::test::writeMonoFile (folder.getChildFile ("One_A3.wav"), { 0.5f });
    const auto text = folder.getChildFile ("text.wav");
    text.replaceWithText ("no audio here");
    const auto hostile = pyx::test::writeClaimingWavHeader (folder.getChildFile ("huge.wav"), 0xfffffff0u, 2);
    const auto truncated = pyx::test::writeClaimingWavHeader (folder.getChildFile ("cut.wav"), 4000u, 1);
    const auto fifo = folder.getChildFile ("fifo.wav");
    // Opening a fifo for reading normally blocks until a writer appears, so a load that simply
    // opened it would hang this test. mkfifo fails if the path already exists.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& file : { oneSample, text, hostile, truncated, fifo, folder.getChildFile ("missing.wav") })
    {
        SCOPED_TRACE (file.getFileName());
        const auto table = decode (file);

        EXPECT_FALSE (table->isLoaded());
        EXPECT_EQ (table->getLoadedFile(), juce::File());
        EXPECT_EQ (table->getNumSamples(), 0);
        EXPECT_EQ (table->getSamples().getNumChannels(), 0);
        // A failed table must not answer for the file it was made for, or a request for that file
        // would be met with an empty table.
        EXPECT_FALSE (table->servesRequestFor (file));
        EXPECT_FALSE (PyxSamplerTable::canDecode (file));
    }
}

TEST_F (PyxSamplerTableTest, SamplesThatAreNotFiniteBecomeSilenceAndHugeOnesAreBounded)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto infinity = std::numeric_limits<float>::infinity();
    const auto file = pyx::test::writeAudioFile (folder.getChildFile ("Wild_A3.wav"),
                                                 { { nan, 1.0e30f, -infinity, 0.5f, -1.0e30f, infinity },
                                                   { 0.25f, nan, 3.0f, -5.0f, 1.0f, -1.0f } });
    const auto table = decode (file);
    ASSERT_TRUE (table->isLoaded());

    const auto limit = PyxSamplerTable::maximumSampleMagnitude;
    // NaN and both infinities become 0, while finite values are clamped. Since 3 passes unchanged
    // and -5 is cut, the limit lies from 3 up to 5.
    const std::vector<std::vector<float>> expected { { 0.0f, limit, 0.0f, 0.5f, -limit, 0.0f },
                                                     { 0.25f, 0.0f, 3.0f, -limit, 1.0f, -1.0f } };

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (table->getSamples().getSample (channel, i), expected[(size_t) channel][(size_t) i]) << channel << " " << i;

    // Index 6 is the wrap sample. The slopes are checked too, because a single NaN or infinity
    // among the samples would spread into the differences on either side of it.
    for (const auto* buffer : { &table->getSamples(), &table->getForwardSlope(), &table->getBackwardSlope() })
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i <= 6; ++i)
                EXPECT_TRUE (std::isfinite (buffer->getSample (channel, i)));
}

// Covers the accepting side of the header check with a stereo AIFF file; the unusable files above
// cover the refusing side.
TEST_F (PyxSamplerTableTest, WhatDecodesIsWhatTheHeaderCheckAccepts)
{
    const auto file = pyx::test::writeAudioFile (folder.getChildFile ("ok.aif"), { pyx::test::ramp (100), pyx::test::ramp (100) });
    EXPECT_TRUE (PyxSamplerTable::canDecode (file));
    EXPECT_TRUE (decode (file)->isLoaded());
}
