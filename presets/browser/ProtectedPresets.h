#pragma once

#include "presets/OnePreset.h"
#include "presets/ShippedPresets.h"

// Presets that ship with the product: files of the "Factory" and "DLC"
// banks, which the browser never rewrites (their next update would replace
// the change, and they may not be writable). Edits are refused with a message.
namespace pyx::presets
{
bool isShippedPreset (const OnePreset& preset, const juce::File& presetsRoot);

// Tells the user, without a modal loop, that a shipped preset keeps its tags.
void explainShippedPresetRefusal (const OnePreset& preset);

// Tells the user, without a modal loop, that a removed tag stays on the
// shipped presets that carry it (and so stays listed).
void explainTagKeptByShippedPresets (const juce::String& tag, int keptBy);
} // namespace pyx::presets
