#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Asking before a "Save as..." replaces a file. A file chooser asks about
// the file the user picked; when the save then adds the extension, the file
// written is another one, and that one is asked about here. Message thread.
namespace pyx::dialogs
{
// Asks whether an existing file may be replaced; answers through the callback.
using ReplaceQuestion = std::function<void (const juce::File& file, std::function<void (bool replace)> answer)>;

// "Replace File?" in an alert window, shown without a modal loop.
void askToReplaceInAlert (const juce::File& file, std::function<void (bool replace)> answer);

// Runs save when target is the file chosen or no file is there yet;
// otherwise asks first and runs it only on yes.
void saveAskingBeforeReplacing (const juce::File& chosen, const juce::File& target, const ReplaceQuestion& ask,
                                std::function<void()> save);
} // namespace pyx::dialogs
