#pragma once

#include <juce_core/juce_core.h>

namespace pyx::test
{
// Points the user and shared application-support roots at fresh temporary
// folders for the life of the object, and removes them afterwards.
class TemporaryFolders
{
public:
    TemporaryFolders();
    ~TemporaryFolders();

    const juce::File& getUserRoot() const { return userRoot; }
    const juce::File& getSharedRoot() const { return sharedRoot; }

private:
    juce::File base, userRoot, sharedRoot;
};

// The temporary roots of the running test binary.
juce::File userSupportRoot();
juce::File sharedSupportRoot();

// A skin folder named name in the shared data's "GUI" folder, with a layout file.
void makeSkin (const juce::String& name);
} // namespace pyx::test
