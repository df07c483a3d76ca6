#include "core/plugin/DesktopOpener.h"

juce::StringArray DesktopOpener::commandFor (const juce::String& target)
{
    return { "xdg-open", target };
}

juce::File DesktopOpener::folderShowing (const juce::File& file)
{
    return file.isDirectory() ? file : file.getParentDirectory();
}

bool DesktopOpener::open (const juce::String& fileOrAddress)
{
    juce::ChildProcess process;
    return process.start (commandFor (fileOrAddress), 0);
}

bool DesktopOpener::showInFolder (const juce::File& file)
{
    return open (folderShowing (file).getFullPathName());
}
