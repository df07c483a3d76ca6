#include "core/plugin/OutsideFiles.h"

#include <sys/stat.h>

namespace pyx::files
{
bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return file != juce::File() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}

namespace
{
// Up to limit bytes from the start; more when the file grew past them, so
// that the caller sees the file is too long.
std::optional<juce::MemoryBlock> readUpTo (const juce::File& file, juce::int64 limit)
{
    if (! isRegularFile (file))
        return std::nullopt;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return std::nullopt;

    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data, (ssize_t) limit);
    return data;
}
} // namespace

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, juce::int64 maxBytes)
{
    if (! isRegularFile (file) || file.getSize() > maxBytes)
        return std::nullopt;

    // One byte more than allowed shows a file that grew since its size was read.
    auto data = readUpTo (file, maxBytes + 1);

    if (! data.has_value() || (juce::int64) data->getSize() > maxBytes)
        return std::nullopt;

    return data;
}

std::optional<juce::MemoryBlock> readRegularFileStart (const juce::File& file, juce::int64 maxBytes)
{
    return readUpTo (file, maxBytes);
}

std::optional<juce::String> readTextFile (const juce::File& file, juce::int64 maxBytes)
{
    const auto data = readRegularFile (file, maxBytes);

    if (! data.has_value())
        return std::nullopt;

    return juce::String::createStringFromData (data->getData(), (int) data->getSize());
}
} // namespace pyx::files
