#pragma once

#include <juce_core/juce_core.h>

// Writes numPresets copies of a few whole sounds of the current layout under
// root: a quarter each in "Factory/PYX 2 Factory", "User/User Presets",
// "DLC/Pack One" and "DLC/Pack Two", in four category folders. Preset i
// carries the user tag "tag<i % 8>", so a tag's presets all lie in one bank.
void writePresetLibrary (const juce::File& root, int numPresets);
