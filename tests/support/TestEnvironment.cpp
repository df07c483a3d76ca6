/*
 * Gives a test run private user and shared support trees under one temporary folder, and exports
 * their paths through two override variables. The folder object has to exist before code looks up
 * a support folder. The variables stay set after it is destroyed.
 */
#include "support/TestEnvironment.h"

#include "core/plugin/Folders.h"

#include <cstdlib>
#include <unistd.h>

namespace pyx::test
{
// The process id keeps test binaries running at the same time apart.
TemporaryFolders::TemporaryFolders()
    : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getNonexistentChildFile ("pyx-tests-" + juce::String (::getpid()) + "-", {}, false)),
      userRoot (base.getChildFile ("user")),
      sharedRoot (base.getChildFile ("shared"))
{
    userRoot.createDirectory();
    sharedRoot.createDirectory();
    ::setenv (folders::userSupportOverrideVariable, userRoot.getFullPathName().toRawUTF8(), 1);
    ::setenv (folders::sharedSupportOverrideVariable, sharedRoot.getFullPathName().toRawUTF8(), 1);
}

TemporaryFolders::~TemporaryFolders()
{
    // Both roots lie under base, so one delete removes them.
    base.deleteRecursively();
}

juce::File userSupportRoot()   { return getUserApplicationSupportFolder(); }
juce::File sharedSupportRoot() { return getSharedApplicationSupportFolder(); }

void makeSkin (const juce::String& name)
{
    const auto layout = getSharedDataFolder (folders::makerName, folders::productName)
                            .getChildFile ("GUI").getChildFile (name).getChildFile ("layout.xml");
    // Writing the text does not create missing parent folders.
    layout.getParentDirectory().createDirectory();
    layout.replaceWithText ("<layout/>");
}
} // namespace pyx::test
