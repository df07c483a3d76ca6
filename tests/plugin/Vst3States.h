#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace pyx::test
{
// A component state as a host keeps it: the framework's binary form of the
// plug-in's state document.
std::vector<char> encodeState (const juce::XmlElement& xml);
// The document of such a state; null when the bytes hold none.
std::unique_ptr<juce::XmlElement> decodeState (const std::vector<char>& state);
} // namespace pyx::test
