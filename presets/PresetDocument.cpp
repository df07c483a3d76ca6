/*
 * Reads preset files whole or by their root tag, replaces them through a temporary file, and tells
 * the current layout from the old one by a root attribute.
 */
#include "presets/PresetDocument.h"

#include "core/plugin/OutsideXml.h"
#include "core/plugin/PluginProcessor.h"

namespace pyx::presets
{
std::unique_ptr<juce::XmlElement> readWholeDocument (const juce::File& file)
{
    return PluginProcessor::readStateDocumentFile (file);
}

std::unique_ptr<juce::XmlElement> readRootStartTag (const juce::File& file)
{
    return pyx::xml::parseRootStartTag (file);
}

bool writeDocument (const juce::XmlElement& root, const juce::File& file)
{
    if (! file.getParentDirectory().createDirectory())
        return false;

    // Its destructor deletes the temporary file, so an early return leaves none behind.
    juce::TemporaryFile temporary (file);

    if (! root.writeTo (temporary.getFile(), juce::XmlElement::TextFormat()))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
}

bool hasCurrentLayout (const juce::XmlElement& root)
{
    // A missing attribute reads as false, hence as the old layout.
    return root.getBoolAttribute ("outerHeaderOnly");
}

bool needsLayoutUpgrade (const juce::XmlElement& root)
{
    return root.hasTagName ("PYX2") && ! hasCurrentLayout (root);
}
} // namespace pyx::presets
