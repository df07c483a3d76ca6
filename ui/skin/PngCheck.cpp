#include "ui/skin/PngCheck.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <limits>

namespace pyx::skin
{
namespace
{
void readFromStream (png_structp png, png_bytep data, png_size_t length)
{
    auto& in = *static_cast<juce::InputStream*> (png_get_io_ptr (png));

    if (length > (png_size_t) std::numeric_limits<int>::max() || in.read (data, (int) length) != (int) length)
        png_error (png, "the file ends early");
}

void leaveAtError (png_structp png, png_const_charp)
{
    png_longjmp (png, 1);
}

void ignoreWarning (png_structp, png_const_charp) {}

// The framework's settings: 8 bits a channel, palettes and grey expanded to
// RGB, transparency to alpha, an alpha channel added.
void useFrameworkTransforms (png_structp png, png_infop info)
{
    if (png_get_bit_depth (png, info) == 16)
        png_set_strip_16 (png);

    const auto colourType = png_get_color_type (png, info);

    if (colourType == PNG_COLOR_TYPE_PALETTE || png_get_bit_depth (png, info) < 8)
        png_set_expand (png);

    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb (png);

    if (png_get_valid (png, info, PNG_INFO_tRNS) != 0)
        png_set_expand (png);

    png_set_add_alpha (png, 0xff, PNG_FILLER_AFTER);
}

// The library leaves this by a long jump at any error: nothing in here may
// need a destructor, and what changes after setjmp is volatile.
bool readWhole (png_structp png, png_infop info, juce::InputStream& in)
{
    png_bytep volatile row = nullptr;
    volatile bool whole = false;

    if (setjmp (png_jmpbuf (png)) == 0)
    {
        png_set_read_fn (png, &in, readFromStream);
        png_read_info (png, info);
        useFrameworkTransforms (png, info);
        const auto passes = png_set_interlace_handling (png);
        png_read_update_info (png, info);

        row = static_cast<png_bytep> (png_malloc (png, png_get_rowbytes (png, info)));
        const auto height = png_get_image_height (png, info);

        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y)
                png_read_row (png, row, nullptr);

        png_read_end (png, info);
        whole = true;
    }

    png_free (png, row);
    return whole;
}

// What the framework takes for a PNG: "PNG" from the second byte on.
bool startsAsPng (juce::InputStream& in)
{
    const auto start = in.getPosition();
    char head[4] {};
    const auto read = in.read (head, (int) sizeof (head));
    in.setPosition (start);
    return read == (int) sizeof (head) && std::memcmp (head + 1, "PNG", 3) == 0;
}
} // namespace

bool isNoPngOrReadsCleanly (juce::InputStream& in)
{
    if (! startsAsPng (in))
        return true;

    auto png = png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, leaveAtError, ignoreWarning);

    if (png == nullptr)
        return false;

    auto info = png_create_info_struct (png);
    const auto whole = info != nullptr && readWhole (png, info, in);
    png_destroy_read_struct (&png, info != nullptr ? &info : nullptr, nullptr);
    return whole;
}
} // namespace pyx::skin
