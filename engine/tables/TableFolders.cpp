/*
 * Works out where wavetables and samples lie on disk and builds the sorted folder lists of the two
 * browsers. The list builders go bank by bank through findFoldersWithFiles, which walks a tree,
 * keeps folders by name and content and sorts them; the results are then joined in bank order. The
 * path helpers start from getWavesFolder. Nothing is kept between calls, so a list shows the disk
 * as it was when the list was built.
 */
#include "engine/tables/TableFolders.h"

#include "core/plugin/FolderWalk.h"
#include "core/plugin/Folders.h"

#include <functional>

namespace
{
const char* const bankNames[] = { "Factory", "User", "DLC" };
constexpr int folderListCapacity = 256;

bool matchesAnyWildcard (const juce::String& name, const juce::StringArray& wildcards)
{
    for (const auto& wildcard : wildcards)
        if (name.matchesWildcard (wildcard, true))
            return true;

    return false;
}

// Entries are trimmed and blank ones dropped, so "*.wav; *.aif;" gives the two wildcards "*.wav"
// and "*.aif". A pattern without a usable entry gives an empty list, which matches no name.
juce::StringArray splitPattern (const juce::String& pattern)
{
    auto wildcards = juce::StringArray::fromTokens (pattern, ";", {});
    wildcards.trim();
    wildcards.removeEmptyStrings();
    return wildcards;
}

bool holdsMatchingFile (const juce::File& folder, const juce::StringArray& wildcards)
{
    for (const auto& file : pyx::files::findBelow (folder, juce::File::findFiles, "*"))
        if (matchesAnyWildcard (file.getFileName(), wildcards))
            return true;

    return false;
}

struct NaturalPathOrderIgnoringCase
{
    static int compareElements (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareNatural (b.getFullPathName(), false);
    }
};

void buildBankFolderList (juce::Array<juce::File>& list, const char* oscFolderName,
                          const std::function<bool (const juce::File&)>& isExcluded)
{
    list.clearQuick();
    list.ensureStorageAllocated (folderListCapacity);

    const auto waves = getWavesFolder();
    juce::Array<juce::File> bankFolders;

    for (const auto* bank : bankNames)
    {
        // This call empties and sorts bankFolders for each bank. Appending the finished bank to
        // list, instead of sorting list as a whole, keeps Factory before User and DLC.
        findFoldersWithFiles (bankFolders, waves.getChildFile (bank).getChildFile (oscFolderName), browserFilePattern, "*");

        // Runs backwards because a removal shifts the later entries down, and those have been
        // checked by then.
        for (int i = bankFolders.size(); --i >= 0;)
            if (isExcluded (bankFolders.getReference (i)))
                bankFolders.remove (i);

        list.addArray (bankFolders);
    }
}
} // namespace

juce::File getWavesFolder()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("Waves");
}

juce::File followMovedFactoryTable (const juce::File& file)
{
    const auto mainOsc = getWavesFolder().getChildFile ("Factory").getChildFile ("Main Osc");
    const auto oldFolder = mainOsc.getChildFile ("3D Morph");

    if (file.exists() || ! file.isAChildOf (oldFolder))
        return file;

    // Subfolders below the old folder are kept: "3D Morph/A/x.wav" is looked up at "3D
    // Wavetables/A/x.wav".
    const auto moved = mainOsc.getChildFile ("3D Wavetables").getChildFile (file.getRelativePathFrom (oldFolder));
    return moved.exists() ? moved : file;
}

juce::File getUserMainOscFolder()
{
    return getWavesFolder().getChildFile ("User").getChildFile ("Main Osc");
}

juce::File getUserSamplerOscFolder()
{
    return getWavesFolder().getChildFile ("User").getChildFile ("Sampler Osc");
}

void findFoldersWithFiles (juce::Array<juce::File>& result, const juce::File& folder,
                           const juce::String& filePattern, const juce::String& folderPattern)
{
    result.clearQuick();

    const auto fileWildcards = splitPattern (filePattern);
    const auto folderWildcards = splitPattern (folderPattern);

    // The name test comes first because holdsMatchingFile searches the whole tree below the
    // candidate.
    for (const auto& candidate : pyx::files::findBelow (folder, juce::File::findDirectories, "*"))
        if (matchesAnyWildcard (candidate.getFileName(), folderWildcards) && holdsMatchingFile (candidate, fileWildcards))
            result.add (candidate);

    sortFileList (result);
}

void sortFileList (juce::Array<juce::File>& files)
{
    NaturalPathOrderIgnoringCase order;
    files.sort (order, true);
}

void buildSamplerFolderList (juce::Array<juce::File>& list)
{
    buildBankFolderList (list, "Sampler Osc", [] (const juce::File& f) {
        return f.getFileExtension().equalsIgnoreCase (".samples");
    });
}

void buildMainOscFolderList (juce::Array<juce::File>& list)
{
    buildBankFolderList (list, "Main Osc", [] (const juce::File& f) {
        return f.getFileName() == "HD";
    });
}
