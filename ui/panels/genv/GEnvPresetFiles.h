#pragma once

#include "engine/modulation/PyxGEnv.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Graphical-envelope preset files: XML with the root "GenvPreset" holding the
// curve's "node" elements, extension ".GnvPr", kept in the "G-ENV Presets"
// folder of the shared presets at any depth. The grid, snap and step settings
// are not part of a preset.
namespace pyx::genvpresets
{
inline const juce::String extension { ".GnvPr" };
inline const juce::String rootTag { "GenvPreset" };

juce::File getPresetFolder();

// Fills menu from folder: sub-menus for sub-folders that hold presets, items
// for preset files (any letter case of the extension), each level in natural
// order, hidden entries skipped; item IDs number the presets depth first
// from 1, and paths receives their full paths in that order.
void fillMenu (juce::PopupMenu& menu, const juce::File& folder, juce::StringArray& paths);

// The preset's bytes: the XML declaration, "\r\n" line ends, wrapped at 60.
juce::String makePresetText (const PyxGEnv& envelope);
// The file a preset chosen as file is written to: the extension put in
// place of another one or added when it lacks one.
juce::File presetFileFor (const juce::File& file);
// Writes the envelope to presetFileFor (file). Returns the file written, or
// none when it could not be.
juce::File savePreset (const PyxGEnv& envelope, const juce::File& file);
// Reads a preset into the envelope; false for a file that is not one
// (unreadable, another root). A curve the envelope refuses (too few nodes,
// no ends at 0 and 1, values out of range) leaves it as it was too.
bool loadPreset (PyxGEnv& envelope, const juce::File& file);
} // namespace pyx::genvpresets
