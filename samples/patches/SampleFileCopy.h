#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Copies of sample files into the user's folders never replace a file that
// is there: a copy whose name is taken gets a numbered name instead, the
// rule collecting saves follow too.
namespace pyx::samplefiles
{
// The source's own file name, or "<name> (2)<ext>", "<name> (3)<ext>", ...:
// the first that isTaken turns down.
juce::String numberedName (const juce::File& source, const std::function<bool (const juce::String& name)>& isTaken);

// Copies source into folder under a name no file there has; a source that
// is in folder already is its own copy. Returns the copy, or none when it
// could not be made. Message thread.
juce::File copyIntoFolder (const juce::File& source, const juce::File& folder);
} // namespace pyx::samplefiles
