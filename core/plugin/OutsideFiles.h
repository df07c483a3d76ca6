#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Reading files that come from outside the program (presets, patches, skins,
// maps, containers). Only regular files are read, a link to one included: a
// FIFO would block the reader for ever and a device such as /dev/zero would
// be read until memory runs out. Every read is capped at a size.
namespace pyx::files
{
// True for a regular file, or a link that ends at one.
bool isRegularFile (const juce::File& file);

// The whole file, or nothing when it is no regular file, cannot be read or
// holds more than maxBytes.
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, juce::int64 maxBytes);

// At most the first maxBytes of a regular file (the file may be longer), or
// nothing when it is no regular file or cannot be read.
std::optional<juce::MemoryBlock> readRegularFileStart (const juce::File& file, juce::int64 maxBytes);

// The file's text, decoded as the framework decodes text files (UTF-8, or
// UTF-16 with a byte-order mark), under the same rules as readRegularFile.
std::optional<juce::String> readTextFile (const juce::File& file, juce::int64 maxBytes);
} // namespace pyx::files
