/*
 * Writes preset files in two layouts from attribute lists and provides the temporary folder to
 * hold them. Both writers build an XML tree in memory and pass it to one helper, which creates the
 * parent folders.
 */
#include "support/PresetFiles.h"

#include <unistd.h>

namespace pyx::test
{
namespace
{
juce::File write (const juce::XmlElement& root, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    root.writeTo (file);
    return file;
}

void setAll (juce::XmlElement& element, const Attributes& attributes)
{
    for (const auto& [name, value] : attributes)
        element.setAttribute (name, value);
}
} // namespace

juce::File writeCurrentLayoutPreset (const juce::File& file, const Attributes& header, const Attributes& parameters)
{
    juce::XmlElement root ("PYX2");
    setAll (root, header);
    // Set after the header, so a header entry of the same name is overwritten with 1.
    root.setAttribute ("outerHeaderOnly", 1);
    setAll (*root.createNewChildElement ("pluginParameters"), parameters);
    return write (root, file);
}

juce::File writeOldLayoutPreset (const juce::File& file, const Attributes& rootAttributes)
{
    juce::XmlElement root ("PYX2");
    setAll (root, rootAttributes);
    return write (root, file);
}

juce::StringArray attributeNamesOf (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names;
}

TemporaryPresetsRoot::TemporaryPresetsRoot()
    // The process id keeps test processes that run side by side out of each
    // other's folders.
    : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getNonexistentChildFile ("pyx-presets-" + juce::String (::getpid()) + "-", {}, false)),
      root (base.getChildFile ("Sound Presets"))
{
    // Up to here base is just an unused name; creating root creates base as its parent.
    root.createDirectory();
}

TemporaryPresetsRoot::~TemporaryPresetsRoot()
{
    // Removes base rather than root, which would leave the parent folder behind.
    base.deleteRecursively();
}
} // namespace pyx::test

namespace juce
{
// GoogleTest finds this by argument-dependent lookup, so it has to live in StringArray's
// namespace. The values a and b print as ["a", "b"].
void PrintTo (const StringArray& values, std::ostream* os)
{
    *os << "[\"" << values.joinIntoString ("\", \"") << "\"]";
}
} // namespace juce
