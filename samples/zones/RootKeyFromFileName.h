#pragma once

#include <juce_core/juce_core.h>

// The root key a sample's file name (without folder and extension) names
// with the synthesizer's note names ("C3" is 60, sharps or flats, any case):
// the part before the first "_" when it is a note name, else the part after
// the last "_"; 60 when neither is, or when the name has no "_".
int rootKeyFromFileName (const juce::String& name);
