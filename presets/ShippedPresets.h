#pragma once

#include <juce_core/juce_core.h>

// Which preset files below the presets root may be rewritten in place.
namespace pyx::presets
{
// A file of the "Factory" or "DLC" bank: it ships with the product, its next
// update would replace a change, and it may not be writable.
bool isShippedPresetFile (const juce::File& file, const juce::File& presetsRoot);

// A file the upgrade of old-layout presets may rewrite: the user's own, and
// both it and its folder writable (the rewrite goes through a temporary file
// renamed over it).
bool canRewriteInPlace (const juce::File& file, const juce::File& presetsRoot);
} // namespace pyx::presets
