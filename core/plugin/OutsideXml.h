#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// The one way XML from outside the program is parsed: preset and patch files,
// host states, skin layouts, note and envelope presets, MIDI maps, container
// manifests and the settings file. The framework's parser recurses once per
// nested element and expands entities into markup, so a document is looked
// over first and refused when the parser could run out of stack on it:
// elements nested deeper than maxNestingDepth, an entity the parser would
// read as markup, or a document type declaring entities. Documents this
// program writes never hold any of these.
namespace pyx::xml
{
inline constexpr int maxNestingDepth = 256;
// Larger XML files are refused unread.
inline constexpr juce::int64 maxDocumentBytes = 16 * 1024 * 1024;

// True when text can be handed to the framework's parser as described above.
bool isSafeToParse (const juce::String& text);

// The root element of the document, or null when it is refused or no XML.
std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text);
// The same for a file, which must be a regular file of at most
// maxDocumentBytes.
std::unique_ptr<juce::XmlElement> parseDocumentFile (const juce::File& file);
// Only the root element's tag and attributes, read from the start of the
// file, under the same rules as parseDocumentFile.
std::unique_ptr<juce::XmlElement> parseRootStartTag (const juce::File& file);
} // namespace pyx::xml
