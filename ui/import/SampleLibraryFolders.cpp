/*
 * Finds the user's multisample folder and tells whether a file, or at least one zone of a sampler
 * slot, comes from the library's folders.
 */
#include "ui/import/SampleLibraryFolders.h"

#include "engine/tables/TableFolders.h"

namespace
{
// Only builds the path, so isInLibrary can ask for it without creating "General".
juce::File multisampleFolder()
{
    return getUserSamplerOscFolder().getChildFile ("Multisample");
}
} // namespace

juce::File SampleLibraryFolders::getUserMultisampleFolder()
{
    const auto folder = multisampleFolder();

    // createDirectory also makes missing parents, so "Multisample" comes into being along with
    // "General".
    if (! folder.getChildFile ("General").isDirectory())
        folder.getChildFile ("General").createDirectory();

    return folder;
}

bool SampleLibraryFolders::isInLibrary (const juce::File& sampleFile)
{
    const auto imported = getUserSamplerOscFolder().getChildFile ("Imported");

    for (const auto& folder : { getWavesFolder(), getUserSamplerOscFolder(), multisampleFolder(), imported,
                                imported.getChildFile ("Multi") })
        if (sampleFile.isAChildOf (folder))
            return true;

    return false;
}

bool SampleLibraryFolders::holdsLibrarySample (const PyxMultiSamplerOscData& slot)
{
    // The first hit ends the search; a slot without zones gives false.
    for (auto* zone : slot.zones)
        if (const auto table = zone->getTable(); table != nullptr && isInLibrary (table->getLoadedFile()))
            return true;

    return false;
}
