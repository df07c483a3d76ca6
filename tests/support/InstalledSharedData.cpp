#include "support/InstalledSharedData.h"

#include "core/plugin/Folders.h"
#include "support/TestEnvironment.h"

namespace pyx::test
{
InstalledSharedData::InstalledSharedData()
    : folder (sharedSupportRoot().getChildFile (folders::makerName).getChildFile (folders::productName))
{
    folder.deleteRecursively();
    folder.getParentDirectory().createDirectory();
    juce::File (PYX_SHARED_DATA_DIR).createSymbolicLink (folder, true);
}

InstalledSharedData::~InstalledSharedData()
{
    folder.deleteFile();
}
} // namespace pyx::test
