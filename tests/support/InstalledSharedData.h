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
    ~InstalledSharedData();

    InstalledSharedData (const InstalledSharedData&) = delete;
    InstalledSharedData& operator= (const InstalledSharedData&) = delete;

private:
    juce::File folder;
};
} // namespace pyx::test
