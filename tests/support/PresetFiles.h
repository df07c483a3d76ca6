#pragma once

#include <juce_core/juce_core.h>

#include <ostream>
#include <utility>
#include <vector>

namespace pyx::test
{
using Attributes = std::vector<std::pair<juce::String, juce::String>>;

// A preset file of the current layout: the root "PYX2" with the attributes
// in order and "outerHeaderOnly", and a "pluginParameters" child holding the
// parameter attributes.
juce::File writeCurrentLayoutPreset (const juce::File& file, const Attributes& header,
                                     const Attributes& parameters = { { "outGain", "-6" } });

// A preset file of the old layout: the header and the parameter attributes
// together on the root, no children.
juce::File writeOldLayoutPreset (const juce::File& file, const Attributes& rootAttributes);

// The attribute names of an element, in order.
juce::StringArray attributeNamesOf (const juce::XmlElement& element);

// A fresh "Sound Presets" folder in the temporary directory, removed afterwards.
class TemporaryPresetsRoot
{
public:
    TemporaryPresetsRoot();
    ~TemporaryPresetsRoot();

    const juce::File& get() const { return root; }
    juce::File file (const juce::String& relativePath) const { return root.getChildFile (relativePath); }

private:
    juce::File base, root;
};
} // namespace pyx::test

namespace juce
{
// Failure messages show a list as its values.
void PrintTo (const StringArray& values, std::ostream* os);
} // namespace juce
