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

// The init preset, relative to the sound presets folder.
extern const char* const initPresetPath;
// The plug-in's state document of the init sound, naming the init preset and
// not modified; null when the shared data lacks the preset.
std::unique_ptr<juce::XmlElement> initSoundState();
} // namespace pyx::test
