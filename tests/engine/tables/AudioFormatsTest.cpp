/*
 * Writes small audio files with chosen formats and checks that implausible ones are refused while
 * formats at the limits still open. The refusal is asked of the file opener, the sampler table and
 * the wavetable, which must agree. Both tests go from a table of cases to files in the fixture's
 * folder, then to the code under test.
 */
#include "engine/tables/AudioFormats.h"

#include "engine/tables/PyxWavetable.h"
#include "samples/tables/PyxSamplerTable.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::PcmFormat;

struct FormatCase
{
    const char* name;
    PcmFormat format;
};

class AudioFormatsTest : public ::testing::Test
{
protected:
    juce::File folder = pyx::test::makeTestFolder ("audio-formats");
};
} // namespace

// Each file is whole (its data as long as its header declares), so only the
// format itself can refuse it. Frames wider than the framework's read buffer
// used to spin its readers for ever.
TEST_F (AudioFormatsTest, ImplausibleFormatsAreRefusedBeforeAnyDecode)
{
    // Each row gives channels, bits per sample, sample rate and frames, and strays in one respect.
    // At 16 bits, 32,767 channels make a frame of 65,534 bytes.
    const FormatCase cases[] = {
        { "channels.aif", { 32767, 16, 44100.0, 2 } },
        { "channels.wav", { 6000, 8, 44100.0, 2 } },
        { "65-channels.wav", { 65, 16, 44100.0, 2 } },
        { "slow.wav", { 1, 16, 100.0, 64 } },
        { "fast.wav", { 1, 16, 5000000.0, 64 } },
        { "fast.aif", { 2, 16, 1.0e9, 64 } },
        { "nibbles.wav", { 2, 4, 44100.0, 64 } },
    };

    // Unlike the files from the cases, this one is a header that claims data it lacks.
    auto files = juce::Array<juce::File> { pyx::test::writeClaimingWavHeader (folder.getChildFile ("cut.wav"), 4000u, 1) };

    for (const auto& c : cases)
        files.add (pyx::test::writePcmFile (folder.getChildFile (c.name), c.format));

    for (const auto& file : files)
    {
        SCOPED_TRACE (file.getFileName());
        EXPECT_EQ (pyx::audiofiles::open (file), nullptr);
        EXPECT_FALSE (PyxSamplerTable::canDecode (file));

        PyxSamplerTable::Ptr samples (new PyxSamplerTable (file));
        samples->load();
        EXPECT_TRUE (samples->hasFailed());

        PyxWavetable::Ptr wavetable (new PyxWavetable (file, false));
        wavetable->load();
        EXPECT_TRUE (wavetable->hasFailed());
    }
}

TEST_F (AudioFormatsTest, FormatsAtTheLimitsOpen)
{
    const FormatCase cases[] = {
        { "mono.wav", { 1, 8, 44100.0, 2 } },
        { "wide.wav", { (int) pyx::audiofiles::maxChannels, 32, 48000.0, 2 } },
        { "slowest.aif", { 2, 16, pyx::audiofiles::minSampleRate, 2 } },
        { "fastest.wav", { 2, 24, pyx::audiofiles::maxSampleRate, 2 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Limits are inclusive: a rate equal to minSampleRate or maxSampleRate must open and come
        // back exactly.
        const auto reader = pyx::audiofiles::open (pyx::test::writePcmFile (folder.getChildFile (c.name), c.format));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ ((int) reader->numChannels, c.format.channels);
        EXPECT_EQ (reader->sampleRate, c.format.sampleRate);
        EXPECT_EQ (reader->lengthInSamples, c.format.frames);
    }
}
