#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// How preset files are read and written: the framework's default XML text
// format (declaration, line wrap 60, "\r\n"), written through a temporary
// file that replaces the target only when it was written whole.
namespace pyx::presets
{
// The whole document of a preset file, or null when the file is missing,
// unreadable, no regular file, larger than pyx::xml::maxDocumentBytes or no
// complete XML document.
std::unique_ptr<juce::XmlElement> readWholeDocument (const juce::File& file);

// Only the root element's tag and attributes, or null.
std::unique_ptr<juce::XmlElement> readRootStartTag (const juce::File& file);

// False when the file could not be written; the old file then stays.
bool writeDocument (const juce::XmlElement& root, const juce::File& file);

// The root's "outerHeaderOnly" attribute, read as the framework reads a
// boolean attribute: the current layout when true.
bool hasCurrentLayout (const juce::XmlElement& root);
// A sound preset ("PYX2") of the old layout, which the upgrade rewrites.
bool needsLayoutUpgrade (const juce::XmlElement& root);
} // namespace pyx::presets
