#pragma once

#include <juce_core/juce_core.h>

// Hands a file, folder or web address to the desktop's handler (xdg-open).
// The target always travels as one argument of the program, never through a
// shell, so no character of a path or address is read as a command.
class DesktopOpener
{
public:
    // The program and its arguments that open target.
    static juce::StringArray commandFor (const juce::String& target);
    // The folder that shows file in the file manager: the file's own folder,
    // or the folder itself.
    static juce::File folderShowing (const juce::File& file);

    static bool open (const juce::String& fileOrAddress);
    // "Show in folder": opens the file manager on the folder holding file.
    static bool showInFolder (const juce::File& file);
};
