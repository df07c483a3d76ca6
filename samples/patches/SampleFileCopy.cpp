/*
 * Copies a sample file into a folder without replacing what is there, asking the folder itself, at
 * each candidate name, whether that name is taken.
 */
#include "samples/patches/SampleFileCopy.h"

namespace pyx::samplefiles
{
juce::String numberedName (const juce::File& source, const std::function<bool (const juce::String& name)>& isTaken)
{
    auto name = source.getFileName();

    // Built from the source name each round, so suffixes don't pile up: "Kick.wav", "Kick
    // (2).wav", "Kick (3).wav".
    for (int n = 2; isTaken (name); ++n)
        name = source.getFileNameWithoutExtension() + " (" + juce::String (n) + ")" + source.getFileExtension();

    return name;
}

juce::File copyIntoFolder (const juce::File& source, const juce::File& folder)
{
    // Without this, the source would find its own name taken and be copied beside itself.
    if (source.getParentDirectory() == folder)
        return source.existsAsFile() ? source : juce::File();

    const auto name = numberedName (source, [&folder] (const juce::String& candidate)
                                    { return folder.getChildFile (candidate).exists(); });
    const auto copy = folder.getChildFile (name);
    return source.existsAsFile() && source.copyFileTo (copy) ? copy : juce::File();
}
} // namespace pyx::samplefiles
