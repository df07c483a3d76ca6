#pragma once

#include <juce_core/juce_core.h>

namespace pyx::skin
{
// True when the stream, from its position on, is no PNG at all, or is a PNG
// that the PNG library reads to its end chunk without an error: every
// chunk's checksum, the image data's compression and size, every row under
// the framework's own decoding settings. The framework's PNG reader cannot
// recover from the library's errors (a damaged chunk takes the process
// down), so a PNG is only handed to it once this has read it whole.
bool isNoPngOrReadsCleanly (juce::InputStream& in);
} // namespace pyx::skin
