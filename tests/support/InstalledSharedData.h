#pragma once

#include <juce_core/juce_core.h>

namespace pyx::test
{
// The generated shared data (factory sounds, tables, skin) installed, for the
// life of the object, where the plug-in looks for it inside the test's shared
// root, so that every instance starts by loading the factory sound as it does
// on a user's machine.
class InstalledSharedData
{
public:
    InstalledSharedData();
    // The same with a writable folder at addedPath inside it ("Presets/Sound
    // Presets/Test"): the folders on the way are real, linking to what the
    // generated data holds beside them, so nothing is written into that.
    explicit InstalledSharedData (const juce::String& addedPath);
    ~InstalledSharedData();

    // The folder at the added path.
    juce::File getAddedFolder() const { return added; }

    InstalledSharedData (const InstalledSharedData&) = delete;
    InstalledSharedData& operator= (const InstalledSharedData&) = delete;

private:
    juce::File folder, added;
};
} // namespace pyx::test
