#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The one recursive walk of user folders (preset libraries, wave folders,
// envelope presets). Linked folders are followed, but a folder already
// walked, under whatever path, is never walked nor listed again, so link
// cycles end and every folder is found once.
namespace pyx::files
{
// Every entry below folder that whatToLookFor asks for (juce::File's
// findFiles, findDirectories, ignoreHiddenFiles) and whose name matches one
// of the ';'-separated wildcards ("*" for all; case as the file system's
// wildcards), parents before what they hold. Hidden folders are not entered
// when hidden files are ignored. shouldStop, asked between entries, ends the
// walk early with what it has found.
juce::Array<juce::File> findBelow (const juce::File& folder, int whatToLookFor, const juce::String& wildcards,
                                   const std::function<bool()>& shouldStop = {});
} // namespace pyx::files
