#include "support/TestEnvironment.h"

#include "core/plugin/Folders.h"

#include <cstdlib>
#include <unistd.h>

namespace pyx::test
{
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
    base.deleteRecursively();
}

juce::File userSupportRoot()   { return getUserApplicationSupportFolder(); }
juce::File sharedSupportRoot() { return getSharedApplicationSupportFolder(); }

namespace
{
juce::File skinFolder (const juce::String& name)
{
    return getSharedDataFolder (folders::makerName, folders::productName).getChildFile ("GUI").getChildFile (name);
}
} // namespace

void makeSkin (const juce::String& name)
{
    const auto layout = skinFolder (name).getChildFile ("layout.xml");
    layout.getParentDirectory().createDirectory();
    layout.replaceWithText ("<layout/>");
}

StubSkins::StubSkins (const juce::StringArray& skinNames)
{
    for (const auto& name : skinNames)
        add (name);
}

StubSkins::~StubSkins()
{
    for (const auto& name : names)
        skinFolder (name).deleteRecursively();
}

void StubSkins::add (const juce::String& name)
{
    makeSkin (name);
    names.addIfNotAlreadyThere (name);
}
} // namespace pyx::test
