#pragma once

#include <juce_core/juce_core.h>

// Where the per-user and the shared content of the synthesizer live.
//
// The product keeps two roots: the user's application-support folder (settings,
// change log) and the machine's shared application-support folder (tables,
// samples, skins, presets). On Linux they map to the XDG folders:
//   user   -> $XDG_CONFIG_HOME, else ~/.config
//   shared -> $XDG_DATA_HOME,   else ~/.local/share
// Either root can be replaced through the environment variables below, which
// the tests use to run inside their own temporary trees.
namespace pyx::folders
{
inline constexpr const char* userSupportOverrideVariable = "PYX2_USER_SUPPORT_FOLDER";
inline constexpr const char* sharedSupportOverrideVariable = "PYX2_SHARED_SUPPORT_FOLDER";
inline constexpr const char* makerName = "Orvanelworks";
inline constexpr const char* productName = "PYX 2";
} // namespace pyx::folders

// The user's application-support folder; not created.
juce::File getUserApplicationSupportFolder();
// The user's folder of a maker; created when missing.
juce::File getUserMakerFolder (const juce::String& maker);
// The user's folder of a product; created when missing, with its maker folder.
juce::File getUserDataFolder (const juce::String& maker, const juce::String& product);

// The shared application-support folder; not created.
juce::File getSharedApplicationSupportFolder();
// The shared folder of a maker; created when missing.
juce::File getSharedMakerFolder (const juce::String& maker);
// The shared data folder of a product; created when missing, with its maker folder.
juce::File getSharedDataFolder (const juce::String& maker, const juce::String& product);

// "Presets" inside the synthesizer's shared data folder; the data folder is
// created when missing, "Presets" itself is not.
juce::File getPresetsFolder();
