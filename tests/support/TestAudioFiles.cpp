/*
 * Produces audio files in two ways. writeAudioFile encodes real samples through the JUCE writers,
 * while writeClaimingWavHeader and writePcmFile lay out the header bytes themselves, so they can
 * declare formats and lengths a writer might not accept. The extension selects the format, and
 * failures are reported as test expectations, with the file returned either way.
 */
#include "support/TestAudioFiles.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pyx::test
{
juce::File writeAudioFile (const juce::File& file, const Channels& channels,
                           const juce::StringPairArray& metadata, double sampleRate)
{
    std::unique_ptr<juce::AudioFormat> format;
    auto bitsPerSample = 24;

    if (file.hasFileExtension ("aif;aiff"))
    {
        format = std::make_unique<juce::AiffAudioFormat>();
    }
    else if (file.hasFileExtension ("flac"))
    {
        format = std::make_unique<juce::FlacAudioFormat>();
    }
    else if (file.hasFileExtension ("ogg"))
    {
        format = std::make_unique<juce::OggVorbisAudioFormat>();
        bitsPerSample = 16;
    }
    else
    {
        // Any extension not matched above, including none at all, ends up as WAV.
        format = std::make_unique<juce::WavAudioFormat>();
        bitsPerSample = 32;
    }

    file.getParentDirectory().createDirectory();
    // FileOutputStream opens an existing file at its end, so an old file would otherwise stay in
    // front of the new data.
    file.deleteFile();

    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate,
                                                                              (unsigned int) channels.size(),
                                                                              bitsPerSample, metadata, 0));
    EXPECT_NE (writer, nullptr) << file.getFullPathName();

    // EXPECT_NE reports the failure but does not stop the function, so it has to leave here before
    // using the writer.
    if (writer == nullptr)
        return file;

    // A writer that was created owns the stream and deletes it. Releasing it any earlier would
    // leak the stream when no writer is made.
    stream.release();

    std::vector<const float*> pointers;

    for (const auto& channel : channels)
        pointers.push_back (channel.data());

    // The first channel sets the length for all, so a shorter one would be read past its end.
    const auto length = channels.empty() ? 0 : (int) channels.front().size();
    EXPECT_TRUE (writer->writeFromFloatArrays (pointers.data(), (int) pointers.size(), length));
    return file;
}

juce::File writeMonoFile (const juce::File& file, const std::vector<float>& samples)
{
    return writeAudioFile (file, { samples });
}

juce::File writeClaimingWavHeader (const juce::File& file, juce::uint32 dataBytes, juce::uint16 channels)
{
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    // The 36 bytes are "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8). The
    // sum is made in 64 bits and capped, as a claim of 0xffffffff would wrap round to 35 in 32
    // bits.
    out.writeInt ((int) std::min<juce::uint64> ((juce::uint64) dataBytes + 36, 0xffffffffu));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1); // PCM
    out.writeShort ((short) channels);
    out.writeInt (44100);
    out.writeInt (44100 * channels); // bytes per second
    // One byte per sample, so a frame has as many bytes as there are channels.
    out.writeShort ((short) channels); // bytes per frame
    out.writeShort (8);
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);
    EXPECT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    return file;
}

namespace
{
// An AIFF rate: an 80-bit big-endian extended float.
void writeExtended (juce::MemoryOutputStream& out, double value)
{
    int exponent = 0;
    const auto fraction = std::frexp (value, &exponent); // value = fraction * 2^exponent, 0.5 <= fraction < 1
    // For 44100, frexp gives about 0.673 and exponent 16, so 16398 is stored. That is the format's
    // bias of 16383 less one, because its mantissa starts at 1 rather than 0.5.
    out.writeShortBigEndian ((short) (16382 + exponent));
    // The scaled fraction is at least 2^63, too large for a signed 64-bit value, hence the step
    // through uint64. The top bit is the explicit leading one.
    out.writeInt64BigEndian ((juce::int64) (juce::uint64) std::ldexp (fraction, 64));
}
} // namespace

juce::File writePcmFile (const juce::File& file, const PcmFormat& format)
{
    // Multiplied in 64 bits so that large formats don't overflow on the way, but the resulting
    // byte count must fit an int.
    const auto dataBytes = (int) ((juce::int64) format.frames * format.channels * format.bitsPerSample / 8);
    juce::MemoryOutputStream out;

    if (file.hasFileExtension ("aif;aiff"))
    {
        out.write ("FORM", 4);
        // Counts "AIFF" (4), the COMM chunk (8 + 18) and the SSND header with its two fields (8 +
        // 8). The default format has 4 data bytes, which makes 50.
        out.writeIntBigEndian (4 + 26 + 16 + dataBytes);
        out.write ("AIFFCOMM", 8);
        out.writeIntBigEndian (18);
        out.writeShortBigEndian ((short) format.channels);
        out.writeIntBigEndian (format.frames);
        out.writeShortBigEndian ((short) format.bitsPerSample);
        writeExtended (out, format.sampleRate);
        out.write ("SSND", 4);
        // The 8 covers the offset and block size fields, which belong to this chunk.
        out.writeIntBigEndian (8 + dataBytes);
        out.writeIntBigEndian (0); // offset
        out.writeIntBigEndian (0); // block size
    }
    else
    {
        const auto bytesPerFrame = format.channels * format.bitsPerSample / 8;
        out.write ("RIFF", 4);
        out.writeInt (36 + dataBytes);
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        out.writeShort (1); // PCM
        out.writeShort ((short) format.channels);
        out.writeInt ((int) format.sampleRate);
        out.writeInt ((int) format.sampleRate * bytesPerFrame);
        out.writeShort ((short) bytesPerFrame);
        out.writeShort ((short) format.bitsPerSample);
        out.write ("data", 4);
        out.writeInt (dataBytes);
    }

    out.writeRepeatedByte (0, (size_t) dataBytes);
    EXPECT_TRUE (file.replaceWithData (out.getData(), out.getDataSize()));
    return file;
}

juce::File makeTestFolder (const juce::String& name)
{
    auto folder = sharedSupportRoot().getChildFile ("test-files").getChildFile (name);
    // Clears what an earlier run left; a second call with the same name also wipes the first one's
    // files.
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

std::vector<float> ramp (int n, float step)
{
    std::vector<float> samples ((size_t) n);

    // Wraps after 65536 samples, which keeps the default ramp below 1: sample 65535 is 65535/65536
    // and sample 65536 is 0 again. Positions are therefore unique within one such stretch.
    for (int i = 0; i < n; ++i)
        samples[(size_t) i] = (float) (i % 65536) * step;

    return samples;
}
} // namespace pyx::test
