#pragma once

#include <juce_core/juce_core.h>

// The display names of the voice filter models, read from a freshly built
// filter bank: entry k names the model that filter-type value k + 1 selects.
juce::StringArray filterModelDisplayNames();
