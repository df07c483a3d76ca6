/*
 * Finds a skin's files on disk and loads its images and fonts, checking each before the framework
 * decodes it. Paths are built under the shared "GUI" folder and come back as an empty file when
 * they would leave the skin. Images pass a header size check and a full PNG read before decoding;
 * fonts are opened with FreeType first. Failures are reported as empty or null results.
 */
#include "ui/skin/SkinFiles.h"

#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "core/plugin/OutsideFiles.h"
#include "ui/skin/PngCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace pyx::skin
{
// Creates the folder if need be on each call, so findSkinRoot has this side effect too.
juce::File getSkinFolder()
{
    const auto folder = getSharedDataFolder (folders::makerName, folders::productName).getChildFile ("GUI");
    folder.createDirectory();
    return folder;
}

juce::File getSkinLayoutFile (const juce::String& skinName)
{
    if (! PyxAudioProcessor::isPlainSkinName (skinName))
        return {};

    return getSkinFolder().getChildFile (skinName).getChildFile ("layout.xml");
}

// Skin "A" with folder "FX" gives GUI/A/FX/layout.xml, while the folder ".." would give
// GUI/layout.xml, which lies outside A and yields no file.
juce::File getSkinSubLayoutFile (const juce::String& skinName, const juce::String& folder)
{
    const auto mainLayout = getSkinLayoutFile (skinName);

    if (mainLayout == juce::File() || folder.isEmpty())
        return {};

    const auto skinFolder = mainLayout.getParentDirectory();
    return resolveInsideSkin (skinFolder, folder + "/layout.xml", skinFolder);
}

juce::File findSkinRoot (const juce::File& fileInSkin)
{
    const auto gui = getSkinFolder();

    // A file outside the GUI folder counts as its own small skin, rooted at its directory. The
    // test also guarantees that the climb below meets the GUI folder and ends.
    if (! fileInSkin.isAChildOf (gui))
        return fileInSkin.isDirectory() ? fileInSkin : fileInSkin.getParentDirectory();

    auto root = fileInSkin;

    // Climbs to the folder directly under GUI: GUI/A/FX/Delay/layout.xml gives GUI/A.
    while (root.getParentDirectory() != gui)
        root = root.getParentDirectory();

    return root;
}

juce::File resolveInsideSkin (const juce::File& folder, const juce::String& relativePath, const juce::File& skinRoot)
{
    if (relativePath.isEmpty())
        return {};

    // The check is made on the resolved path, since the relative one may hold ".." or be absolute.
    // From GUI/A/FX, "../a.png" stays in skin A, but "../../B/a.png" does not and gives no file.
    const auto file = folder.getChildFile (relativePath);
    return file.isAChildOf (skinRoot) ? file : juce::File();
}

//==============================================================================
namespace
{
int readBigEndian16 (juce::InputStream& in)
{
    // Read in a statement of its own because the order in which the operands of | are evaluated is
    // not fixed. The casts stop bytes above 127 from turning negative: 0x01, 0x2c gives 300.
    const auto high = (int) (juce::uint8) in.readByte();
    return (high << 8) | (int) (juce::uint8) in.readByte();
}

std::optional<juce::Point<int>> readPngSize (juce::InputStream& in)
{
    // Signature, then the IHDR chunk: length, type, width, height.
    in.setPosition (12);
    char type[4] {};

    if (in.read (type, 4) != 4 || std::memcmp (type, "IHDR", 4) != 0)
        return {};

    // The fields are read as signed, so a width of 2^31 or more turns negative and
    // isAcceptableSize refuses it.
    const auto width = in.readIntBigEndian();
    const auto height = in.readIntBigEndian();
    return juce::Point<int> { width, height };
}

std::optional<juce::Point<int>> readJpegSize (juce::InputStream& in)
{
    // Segments follow the start marker; a frame header (SOF0..SOF15 but the
    // table markers C4, C8, CC) holds precision, height and width.
    in.setPosition (2);

    while (! in.isExhausted())
    {
        if ((juce::uint8) in.readByte() != 0xff)
            return {};

        auto marker = (juce::uint8) in.readByte();

        // Any number of 0xff fill bytes may stand before a marker.
        while (marker == 0xff && ! in.isExhausted())
            marker = (juce::uint8) in.readByte();

        // End of image or start of the scan data: no frame header came before it, so the size is
        // unknown.
        if (marker == 0xd9 || marker == 0xda)
            return {};

        const auto length = readBigEndian16 (in);

        // The length counts its own two bytes, so a smaller value would move the position
        // backwards below. A length of 16 skips 14 more bytes.
        if (length < 2)
            return {};

        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
        {
            in.readByte();
            const auto height = readBigEndian16 (in);
            const auto width = readBigEndian16 (in);
            return juce::Point<int> { width, height };
        }

        if (! in.setPosition (in.getPosition() + length - 2))
            return {};
    }

    return {};
}
} // namespace

// The stream must start at the image's first byte, because the PNG and JPEG readers seek to
// absolute positions.
std::optional<juce::Point<int>> readImageSize (juce::InputStream& stream)
{
    juce::uint8 head[10] {};

    if (stream.read (head, sizeof (head)) != (int) sizeof (head))
        return {};

    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G')
        return readPngSize (stream);

    if (head[0] == 0xff && head[1] == 0xd8)
        return readJpegSize (stream);

    // A GIF holds its size little-endian in bytes 6 to 9, which is why ten bytes are read: 0x40,
    // 0x01 means 320.
    if (std::memcmp (head, "GIF8", 4) == 0)
        return juce::Point<int> { head[6] | (head[7] << 8), head[8] | (head[9] << 8) };

    return {};
}

namespace
{
bool isAcceptableSize (juce::Point<int> size)
{
    // The product is formed in 64 bits, so that two large sides cannot overflow an int and pass as
    // a small area.
    return size.x > 0 && size.y > 0 && size.x <= maxImageSide && size.y <= maxImageSide
           && (juce::int64) size.x * size.y <= maxImagePixels;
}
} // namespace

juce::Image loadImageFile (const juce::File& file)
{
    if (! files::isRegularFile (file))
        return {};

    // Path, modification time and size all enter the key, so an edited file gets a new one and is
    // decoded afresh.
    const auto key = file.hashCode64() ^ (file.getLastModificationTime().toMilliseconds() * 1000003)
                     ^ (file.getSize() * 998244353);

    if (auto cached = juce::ImageCache::getFromHashCode (key); cached.isValid())
        return cached;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    // Judged from the header alone, before memory for the pixels is allocated. Formats that
    // readImageSize does not know are refused here.
    if (const auto size = readImageSize (in); ! size || ! isAcceptableSize (*size))
        return {};

    // Both checks move the stream, so it is rewound before the PNG check and again before
    // decoding.
    if (! in.setPosition (0) || ! isNoPngOrReadsCleanly (in) || ! in.setPosition (0))
        return {};

    auto image = juce::ImageFileFormat::loadFrom (in);

    // The decoded size is tested again, as it need not match what the header said. Only images
    // that pass reach the cache; a failed file is tried again on the next call.
    if (! image.isValid() || ! isAcceptableSize ({ image.getWidth(), image.getHeight() }))
        return {};

    juce::ImageCache::addImageToCache (image, key);
    return image;
}

namespace
{
// The framework builds a typeface from any bytes and fails on first use when
// they are no font, so FreeType opens them on its own first.
bool isReadableFont (const juce::MemoryBlock& data)
{
    FT_Library library = nullptr;

    if (FT_Init_FreeType (&library) != 0)
        return false;

    FT_Face face = nullptr;
    const auto opened = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data.getData()),
                                            (FT_Long) data.getSize(), 0, &face) == 0;
    // opened is tested first because face is not usable otherwise. The last condition demands a
    // positive line height.
    const auto usable = opened && face->family_name != nullptr && face->num_glyphs > 0
                        && face->ascender - face->descender > 0;

    // The face goes before its library. FreeType reads from the caller's block without copying it,
    // so data must outlive the face.
    if (opened)
        FT_Done_Face (face);

    FT_Done_FreeType (library);
    return usable;
}
} // namespace

juce::Typeface::Ptr loadTypefaceFile (const juce::File& file)
{
    if (! file.hasFileExtension ("ttf;otf"))
        return {};

    // Files above maxFontFileBytes are not accepted, and the bytes that were checked are the ones
    // the typeface is built from.
    const auto data = files::readRegularFile (file, maxFontFileBytes);

    if (! data.has_value() || ! isReadableFont (*data))
        return {};

    auto typeface = juce::Typeface::createSystemTypefaceFor (data->getData(), data->getSize());
    // A typeface without a name counts as a failure, so callers have just null to test for.
    return (typeface != nullptr && typeface->getName().isNotEmpty()) ? typeface : nullptr;
}
} // namespace pyx::skin
