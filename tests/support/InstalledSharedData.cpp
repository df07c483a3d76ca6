#include "support/InstalledSharedData.h"

#include "core/plugin/Folders.h"
#include "support/TestEnvironment.h"

namespace pyx::test
{
namespace
{
// Makes target a real folder whose entries link to those of source, except
// the one named by the next step of the path, which is made the same way.
void linkEntriesAlong (const juce::File& source, const juce::File& target, const juce::StringArray& path, int step)
{
    target.createDirectory();

    if (step == path.size())
        return;

    for (const auto& entry : source.findChildFiles (juce::File::findFilesAndDirectories, false))
        if (entry.getFileName() != path[step])
            entry.createSymbolicLink (target.getChildFile (entry.getFileName()), true);

    linkEntriesAlong (source.getChildFile (path[step]), target.getChildFile (path[step]), path, step + 1);
}
} // namespace

InstalledSharedData::InstalledSharedData()
    : folder (sharedSupportRoot().getChildFile (folders::makerName).getChildFile (folders::productName))
{
    folder.deleteRecursively();
    folder.getParentDirectory().createDirectory();
    juce::File (PYX_SHARED_DATA_DIR).createSymbolicLink (folder, true);
}

InstalledSharedData::InstalledSharedData (const juce::String& addedPath)
    : folder (sharedSupportRoot().getChildFile (folders::makerName).getChildFile (folders::productName)),
      added (folder.getChildFile (addedPath))
{
    folder.deleteRecursively();
    linkEntriesAlong (juce::File (PYX_SHARED_DATA_DIR), folder, juce::StringArray::fromTokens (addedPath, "/", {}), 0);
}

// The links go, never what they link to.
InstalledSharedData::~InstalledSharedData()
{
    folder.deleteRecursively (false);
}
} // namespace pyx::test
