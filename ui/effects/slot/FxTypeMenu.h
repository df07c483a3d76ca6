#pragma once

#include "effects/rack/FxModule.h"

#include <juce_gui_basics/juce_gui_basics.h>

class SkinData;

// The effect types as the slot panels offer them, and where a skin keeps the
// layout of each type's panel.
namespace pyx::fx
{
// The type's name as the type table stores it; "" outside the table.
juce::String getEffectTypeName (int type);
// The name of the type the slot last announced; message thread.
juce::String getEffectTypeName (const FxModule& slot);

// The type's name upper-cased, as tabs and send buttons show it.
juce::String getEffectDisplayName (const FxModule& slot);

// The key of a type in the skin's "FxLayoutFolders": its name without spaces,
// "-", "_" and "." ("Ping-Pong" -> "PingPong").
juce::String layoutKeyOf (const juce::String& typeName);

// Fills the box with "NONE" (id 1) and the five category sub-menus; every
// other type's item id is its type + 1, its text the upper-cased name.
void fillTypeMenu (juce::ComboBox& box);

// "<skin>/<fx folder>/<FxLayoutFolders[key]>/layout.xml", or the effect
// folder's own layout.xml when the skin names no folder for the type; no
// file when that would lie outside the skin.
juce::File getEffectLayoutFile (const SkinData& skin, const juce::String& typeName);
} // namespace pyx::fx
