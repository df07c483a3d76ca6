#pragma once

// Temporary user and shared roots for a generator that runs a synthesizer
// instance: the shared one's product folder is a link to the output folder,
// so what the instance writes into its shared data lands there, and what it
// reads (tables, say) comes from there. Everything else the instance would
// make stays in the temporary tree, removed with the object.

#include "core/plugin/Folders.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace pyx::tools
{
class GeneratorFolders
{
public:
    explicit GeneratorFolders (const juce::File& sharedData)
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("pyx-generator-", {}, false)),
          link (base.getChildFile ("shared").getChildFile (pyx::folders::makerName).getChildFile (pyx::folders::productName))
    {
        link.getParentDirectory().createDirectory();
        base.getChildFile ("user").createDirectory();
        ok = sharedData.createSymbolicLink (link, true);
        ::setenv (pyx::folders::userSupportOverrideVariable, base.getChildFile ("user").getFullPathName().toRawUTF8(), 1);
        ::setenv (pyx::folders::sharedSupportOverrideVariable, base.getChildFile ("shared").getFullPathName().toRawUTF8(), 1);
    }

    ~GeneratorFolders()
    {
        link.deleteFile(); // the link only, never what it points at
        base.deleteRecursively();
    }

    bool ok = false;

private:
    const juce::File base, link;

    JUCE_DECLARE_NON_COPYABLE (GeneratorFolders)
};

// The main of a generator that runs an instance: its one argument is the
// shared data folder (from the working directory), which it links, then it
// starts the framework and runs `write`, which says whether every file was
// written.
inline int runGenerator (int argc, char** argv, const char* name, const std::function<bool()>& write)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << name << " <shared data folder>\n";
        return 2;
    }

    const GeneratorFolders folders (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folders.ok)
    {
        std::cerr << "could not link the shared data folder\n";
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    return write() ? 0 : 1;
}
} // namespace pyx::tools
