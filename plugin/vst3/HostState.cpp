#include "plugin/vst3/HostState.h"

#include "core/plugin/PluginProcessor.h"

#include <cstring>
#include <limits>

namespace pyx::vst3
{
namespace
{
constexpr char trailerIdentifier[] = "JUCEPrivateData";
constexpr size_t identifierSize = sizeof (trailerIdentifier) - 1;
constexpr size_t sizeFieldSize = sizeof (juce::uint64);

// Reads the framework's stream encodings from a span of bytes; any read past
// its end fails the reader for good.
class BoundedReader
{
public:
    BoundedReader (const void* data, size_t size)
        : bytes (static_cast<const juce::uint8*> (data)), left (data != nullptr ? size : 0) {}

    bool failed() const noexcept { return hasFailed; }
    size_t remaining() const noexcept { return left; }

    std::optional<juce::uint8> readByte()
    {
        if (! take (1))
            return std::nullopt;
        return bytes[-1];
    }

    // A string written with its terminating zero.
    std::optional<juce::String> readString()
    {
        const auto* end = left > 0 ? static_cast<const juce::uint8*> (std::memchr (bytes, 0, left)) : nullptr;

        if (end == nullptr)
            return fail<juce::String>();

        const auto length = (size_t) (end - bytes);
        juce::String text (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (bytes)),
                           juce::CharPointer_UTF8 (reinterpret_cast<const char*> (end)));
        take (length + 1);
        return text;
    }

    // A size byte (top bit the sign, the rest the byte count, at most four),
    // then the magnitude's bytes, least significant first.
    std::optional<int> readCompressedInt()
    {
        const auto sizeByte = readByte();

        if (! sizeByte.has_value())
            return std::nullopt;

        const auto numBytes = (size_t) (*sizeByte & 0x7f);

        if (numBytes > 4 || ! take (numBytes))
            return fail<int>();

        const auto* magnitudeBytes = bytes - numBytes;
        juce::uint32 magnitude = 0;
        for (size_t i = numBytes; i > 0; --i)
            magnitude = (magnitude << 8) | magnitudeBytes[i - 1];

        const auto value = (juce::int64) magnitude;
        return (int) ((*sizeByte & 0x80) != 0 ? -value : value);
    }

    // A little-endian number of sizeof (T) bytes.
    template <typename T>
    std::optional<T> readLittleEndian()
    {
        if (! take (sizeof (T)))
            return fail<T>();

        T value;
        std::memcpy (&value, bytes - sizeof (T), sizeof (T));
        return juce::ByteOrder::swapIfBigEndian (value);
    }

    // Steps over `count` bytes.
    bool skip (size_t count) { return take (count); }

    const void* position() const noexcept { return bytes; }

private:
    bool take (size_t count)
    {
        if (hasFailed || count > left)
        {
            hasFailed = true;
            return false;
        }

        bytes += count;
        left -= count;
        return true;
    }

    template <typename T>
    std::optional<T> fail()
    {
        hasFailed = true;
        return std::nullopt;
    }

    const juce::uint8* bytes;
    size_t left;
    bool hasFailed = false;
};

// A stored value as the framework's `var` cast to bool reads the number
// types; any other type reads as false.
std::optional<bool> readBoolValue (const void* data, size_t size)
{
    BoundedReader reader (data, size);
    const auto marker = reader.readByte();

    if (! marker.has_value())
        return std::nullopt;

    switch (*marker)
    {
        case 1: if (const auto v = reader.readLittleEndian<juce::int32>()) return *v != 0; break;
        case 2: return true;
        case 3: return false;
        case 4: if (const auto v = reader.readLittleEndian<double>()) return *v != 0.0; break;
        case 6: if (const auto v = reader.readLittleEndian<juce::int64>()) return *v != 0; break;
        default: return false;
    }

    return std::nullopt;
}
} // namespace

StateParts splitState (const void* data, size_t size)
{
    const StateParts whole { size, nullptr, 0 };
    const auto* bytes = static_cast<const char*> (data);

    if (data == nullptr || size < identifierSize + sizeFieldSize
        || std::memcmp (bytes + size - identifierSize, trailerIdentifier, identifierSize) != 0)
        return whole;

    BoundedReader sizeField (bytes + size - identifierSize - sizeFieldSize, sizeFieldSize);
    const auto privateSize = *sizeField.readLittleEndian<juce::uint64>();
    const auto beforeSizeField = size - identifierSize - sizeFieldSize;

    // The zero before the private data and the data itself must lie inside
    // what is left of the state, and leave the plug-in's own state whole.
    if (beforeSizeField < sizeFieldSize || privateSize > beforeSizeField - sizeFieldSize)
        return whole;

    const auto ownSize = (size_t) (beforeSizeField - sizeFieldSize - privateSize);

    if (ownSize < PluginProcessor::getStateBlobLength (data, size))
        return whole;

    return { ownSize, bytes + ownSize + sizeFieldSize, (size_t) privateSize };
}

std::optional<bool> readPrivateBypass (const void* data, size_t size)
{
    // A tree: its type's name, the number of properties, each property's name
    // and value (its size, then its bytes), then the children, which hold
    // nothing the wrapper reads.
    BoundedReader reader (data, size);

    if (! reader.readString().has_value())
        return std::nullopt;

    const auto numProperties = reader.readCompressedInt();

    if (! numProperties.has_value() || *numProperties < 0)
        return std::nullopt;

    std::optional<bool> bypass;

    for (int i = 0; i < *numProperties; ++i)
    {
        const auto name = reader.readString();
        const auto valueSize = reader.readCompressedInt();

        if (! name.has_value() || ! valueSize.has_value() || *valueSize < 0 || (size_t) *valueSize > reader.remaining())
            return std::nullopt;

        if (*name == "Bypass" && ! bypass.has_value())
        {
            bypass = readBoolValue (reader.position(), (size_t) *valueSize);

            if (! bypass.has_value())
                return std::nullopt;
        }

        reader.skip ((size_t) *valueSize);
    }

    return bypass.value_or (false);
}

bool restoreOwnState (juce::AudioProcessor& processor, const void* data, size_t size)
{
    auto* own = dynamic_cast<PluginProcessor*> (&processor);
    jassert (own != nullptr);
    return own != nullptr && size <= (size_t) std::numeric_limits<int>::max()
        && own->restoreState (data, (int) size);
}

float reportedValue (const juce::AudioProcessorParameter* parameter, float changedValue)
{
    return parameter != nullptr ? parameter->getValue() : changedValue;
}
} // namespace pyx::vst3
