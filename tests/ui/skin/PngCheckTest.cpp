/*
 * Takes a PNG written by JUCE apart into chunks, damages one thing, joins the chunks again and
 * checks that both the stream check and the image loader refuse the result. Checksums are computed
 * anew on writing, so damaged content has to be noticed by its meaning and not by a wrong sum. The
 * counterpart test sends an undamaged PNG through the same helpers and compares it pixel by pixel
 * with a direct decode.
 */
#include "ui/skin/PngCheck.h"

#include "ui/skin/SkinFiles.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A PNG chunk without its length and checksum, which writeChunks derives from the other fields.
// The flag makes it write a sum with one bit flipped.
struct Chunk
{
    std::string type;
    std::vector<juce::uint8> data;
    bool damagedChecksum = false;
};

constexpr juce::uint8 pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

// A small gradient with alpha, written by the framework.
juce::MemoryBlock writeGoodPng()
{
    // The size keeps the channels inside a byte: at most 23 * 10 = 230 for red, 15 * 15 = 225 for
    // green and 128 + 23 = 151 for alpha.
    juce::Image image (juce::Image::ARGB, 24, 16, true);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 10), (juce::uint8) (y * 15), (juce::uint8) 99, (juce::uint8) (128 + x)));

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// Expects a whole PNG, since each length is used as it is read.
std::vector<Chunk> readChunks (const juce::MemoryBlock& png)
{
    std::vector<Chunk> chunks;
    juce::MemoryInputStream in (png, false);
    in.setPosition (sizeof (pngSignature));

    while (! in.isExhausted())
    {
        // The step through an unsigned 32-bit type keeps a length with its top bit set from being
        // sign-extended.
        const auto length = (size_t) (juce::uint32) in.readIntBigEndian();
        char type[4] {};
        in.read (type, 4);
        Chunk chunk { std::string (type, 4), std::vector<juce::uint8> (length) };
        in.read (chunk.data.data(), (int) length);
        in.readIntBigEndian(); // the checksum, computed anew on writing
        chunks.push_back (std::move (chunk));
    }

    return chunks;
}

juce::MemoryBlock writeChunks (const std::vector<Chunk>& chunks)
{
    juce::MemoryOutputStream out;
    out.write (pngSignature, sizeof (pngSignature));

    for (const auto& chunk : chunks)
    {
        out.writeIntBigEndian ((int) chunk.data.size());
        out.write (chunk.type.data(), 4);
        out.write (chunk.data.data(), chunk.data.size());
        // The sum covers the type and the data, but not the length.
        auto crc = crc32 (0, reinterpret_cast<const Bytef*> (chunk.type.data()), 4);

        if (! chunk.data.empty()) // a null buffer would start the checksum over
            crc = crc32 (crc, chunk.data.data(), (uInt) chunk.data.size());

        out.writeIntBigEndian ((int) (chunk.damagedChecksum ? crc ^ 1u : crc));
    }

    return out.getMemoryBlock();
}

// Gives the first chunk of the type. A missing one fails the test but still returns a valid
// reference, so the list must not be empty. The reference points into the vector, and inserting or
// erasing chunks may invalidate it.
Chunk& find (std::vector<Chunk>& chunks, const std::string& type)
{
    for (auto& chunk : chunks)
        if (chunk.type == type)
            return chunk;

    ADD_FAILURE() << "no " << type;
    return chunks.front();
}

// The image data of the good PNG, inflated and compressed again after change.
std::vector<juce::uint8> recompressed (const std::vector<juce::uint8>& compressed,
                                       const std::function<void (std::vector<juce::uint8>&)>& change)
{
    // 64 KiB is ample: 16 rows of one filter byte and 24 * 4 colour bytes make 1552. The input
    // must hold the complete compressed stream.
    std::vector<juce::uint8> raw (1 << 16);
    auto rawLength = (uLongf) raw.size();
    EXPECT_EQ (uncompress (raw.data(), &rawLength, compressed.data(), (uLong) compressed.size()), Z_OK);
    raw.resize (rawLength);
    change (raw);

    // compressBound gives the worst case, so the buffer fits whatever change did; the real length
    // is set afterwards.
    std::vector<juce::uint8> result (compressBound ((uLong) raw.size()));
    auto resultLength = (uLongf) result.size();
    EXPECT_EQ (compress (result.data(), &resultLength, raw.data(), (uLong) raw.size()), Z_OK);
    result.resize (resultLength);
    return result;
}

struct Damage
{
    const char* name;
    std::function<void (std::vector<Chunk>&)> apply;
};

class PngCheckTest : public ::testing::Test
{
protected:
    juce::File folder = pyx::test::makeTestFolder ("png-check");
    juce::MemoryBlock good = writeGoodPng();
};
} // namespace

// One damage each, as a bit flip in a download or a careless editor leaves
// it; every chunk else is whole, with a right checksum. The framework's reader
// took the process down on each.
TEST_F (PngCheckTest, DamagedPngsAreRefusedAndNeverReachTheFramework)
{
    // Each row of image data starts with a filter byte, and PNG defines only 0 to 4, so 9 is
    // invalid. Cutting the raw data in half leaves 8 of the 16 rows. The capital first letter of
    // "QXZW" marks the chunk as critical, which a decoder may not skip when it does not know it.
    // To erase the image data, the address difference turns the found reference into an index.
    const Damage damages[] = {
        { "header checksum", [] (auto& c) { find (c, "IHDR").damagedChecksum = true; } },
        { "data checksum", [] (auto& c) { find (c, "IDAT").damagedChecksum = true; } },
        { "end checksum", [] (auto& c) { find (c, "IEND").damagedChecksum = true; } },
        { "compressed data", [] (auto& c) { auto& d = find (c, "IDAT").data; d[d.size() / 2] ^= 0x55; } },
        { "row filter", [] (auto& c) { auto& d = find (c, "IDAT").data; d = recompressed (d, [] (auto& raw) { raw[0] = 9; }); } },
        { "rows missing", [] (auto& c) { auto& d = find (c, "IDAT").data; d = recompressed (d, [] (auto& raw) { raw.resize (raw.size() / 2); }); } },
        { "unknown critical chunk", [] (auto& c) { c.insert (c.begin() + 1, Chunk { "QXZW", { 1, 2, 3 } }); } },
        { "no image data", [] (auto& c) { c.erase (c.begin() + (&find (c, "IDAT") - c.data())); } },
        { "no header", [] (auto& c) { c.front().type = "IHDX"; } },
    };

    for (const auto& damage : damages)
    {
        SCOPED_TRACE (damage.name);
        // Split afresh for each case, so that damages do not add up.
        auto chunks = readChunks (good);
        damage.apply (chunks);
        const auto damaged = writeChunks (chunks);

        juce::MemoryInputStream in (damaged, false);
        EXPECT_FALSE (pyx::skin::isNoPngOrReadsCleanly (in));

        const auto file = folder.getChildFile (juce::String (damage.name).replaceCharacter (' ', '-') + ".png");
        ASSERT_TRUE (file.replaceWithData (damaged.getData(), damaged.getSize()));
        EXPECT_FALSE (pyx::skin::loadImageFile (file).isValid());
    }
}

TEST_F (PngCheckTest, WholePngsAndOtherFormatsPassAndDecodeAsBefore)
{
    juce::MemoryInputStream png (good, false);
    EXPECT_TRUE (pyx::skin::isNoPngOrReadsCleanly (png));
    // The check consumes the stream, so a caller decoding from the same stream has to rewind it
    // first.
    EXPECT_EQ (png.getPosition(), good.getSize()) << "read to its end";

    // The round trip also vouches for the helpers: if splitting and joining broke a PNG by itself,
    // the refusals in the other test would prove nothing.
    const auto rewritten = writeChunks (readChunks (good));
    const auto file = folder.getChildFile ("good.png");
    ASSERT_TRUE (file.replaceWithData (rewritten.getData(), rewritten.getSize()));
    const auto loaded = pyx::skin::loadImageFile (file);
    const auto expected = juce::ImageFileFormat::loadFrom (good.getData(), good.getSize());
    ASSERT_TRUE (loaded.isValid());

    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            ASSERT_EQ (loaded.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;

    // Data without a PNG signature is not this check's business, so it gets true.
    juce::MemoryOutputStream jpeg;
    juce::JPEGImageFormat().writeImageToStream (expected, jpeg);
    juce::MemoryInputStream jpegIn (jpeg.getData(), jpeg.getDataSize(), false);
    EXPECT_TRUE (pyx::skin::isNoPngOrReadsCleanly (jpegIn));
}
