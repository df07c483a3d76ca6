/*
 * Collects the entries below a folder, depth first. findBelow() builds one Walk per call; enter()
 * lists a folder, adds what passes the filters to the result and calls itself for subfolders. The
 * set of walked folders and the stop flag are shared by all levels of that recursion.
 */
#include "core/plugin/FolderWalk.h"

#include <set>
#include <utility>

#include <sys/stat.h>

namespace pyx::files
{
namespace
{
// A folder as the file system knows it, whatever the path it was reached by.
using FolderIdentity = std::pair<dev_t, ino_t>;

class Walk
{
public:
    // "*.wav; *.aif;" becomes two patterns; an empty string leaves none, and then nothing matches.
    Walk (int what, const juce::String& wildcards, const std::function<bool()>& stop)
        : whatToLookFor (what), patterns (juce::StringArray::fromTokens (wildcards, ";", {})), shouldStop (stop)
    {
        patterns.trim();
        patterns.removeEmptyStrings();
    }

    void walkFrom (const juce::File& folder)
    {
        if (markWalked (folder))
            enter (folder);
    }

    juce::Array<juce::File> found;

private:
    // Lists and enters what folder holds; a folder walked before, reached
    // again through a link, is neither listed nor entered.
    void enter (const juce::File& folder)
    {
        const auto ignoreHidden = (whatToLookFor & juce::File::ignoreHiddenFiles) != 0;

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            // Once set, the flag ends the loops of the outer folders too, without asking
            // shouldStop again.
            if (stopped || (shouldStop && shouldStop()))
            {
                stopped = true;
                return;
            }

            // Hidden entries are dropped before they are marked, so a folder ignored here can
            // still be walked through a visible link.
            if ((ignoreHidden && entry.isHidden()) || (entry.isDirectory() && ! markWalked (entry.getFile())))
                continue;

            const auto kind = entry.isDirectory() ? juce::File::findDirectories : juce::File::findFiles;

            // The filters decide only what is listed; a folder whose name does not match is
            // entered all the same.
            if ((whatToLookFor & kind) != 0 && matches (entry.getFile().getFileName()))
                found.add (entry.getFile());

            if (entry.isDirectory())
                enter (entry.getFile());
        }
    }

    // False when the folder was walked before or cannot be identified.
    bool markWalked (const juce::File& folder)
    {
        struct stat info {};

        // stat() follows links, so a link and its target give the same device and inode pair.
        if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0)
            return false;

        return walked.insert ({ info.st_dev, info.st_ino }).second;
    }

    bool matches (const juce::String& name) const
    {
        for (const auto& pattern : patterns)
            if (name.matchesWildcard (pattern, ! juce::File::areFileNamesCaseSensitive()))
                return true;

        return false;
    }

    const int whatToLookFor;
    juce::StringArray patterns;
    const std::function<bool()>& shouldStop;
    std::set<FolderIdentity> walked;
    bool stopped = false;
};
} // namespace

juce::Array<juce::File> findBelow (const juce::File& folder, int whatToLookFor, const juce::String& wildcards,
                                   const std::function<bool()>& shouldStop)
{
    Walk walk (whatToLookFor, wildcards, shouldStop);
    walk.walkFrom (folder);
    return walk.found;
}
} // namespace pyx::files
