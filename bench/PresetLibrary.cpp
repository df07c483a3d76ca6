/*
 * Builds a large preset tree cheaply: a real processor saves eight sounds with differing metadata,
 * and each requested preset is then a plain copy of one of them. The eight originals lie directly
 * in root while the copies are made and are deleted at the end.
 */
#include "bench/PresetLibrary.h"

#include "core/PyxAudioProcessor.h"
#include "presets/PresetSaving.h"

namespace
{
// Being a multiple of the four banks, this keeps each variant, and so each tag, within one bank.
constexpr int numVariants = 8;
} // namespace

void writePresetLibrary (const juce::File& root, int numPresets)
{
    PyxAudioProcessor processor;
    const char* const genres[] = { "Pop", "Techno", "Ambient", "Cinematic" };
    const char* const categories[] = { "Lead", "Pad", "Bass", "Keys" };
    const char* const banks[] = { "Factory/PYX 2 Factory", "User/User Presets", "DLC/Pack One", "DLC/Pack Two" };
    juce::Array<juce::File> variants;

    for (int v = 0; v < numVariants; ++v)
    {
        PresetMetadata metadata;
        metadata.category = categories[v % 4];
        metadata.genres = { genres[v % 4], genres[(v + 1) % 4] };
        metadata.userTags = { "tag" + juce::String (v) };
        metadata.author = "Bench";
        metadata.rating = v % 6;
        variants.add (root.getChildFile ("variant" + juce::String (v) + ".xml"));
        pyx::presets::writeSoundPreset (processor, variants.getLast(), metadata);
    }

    for (int i = 0; i < numPresets; ++i)
    {
        // Preset 6 goes to "DLC/Pack One" (6 % 4 = 2), folder "Pad" (6 / 4 = 1), with the contents
        // of variant 6.
        const auto file = root.getChildFile (banks[i % 4]).getChildFile (categories[(i / 4) % 4])
                              .getChildFile ("Sound " + juce::String (i) + ".SndPr");
        file.getParentDirectory().createDirectory();
        variants[i % numVariants].copyFileTo (file);
    }

    for (const auto& variant : variants)
        variant.deleteFile();
}
