#include "samples/patches/MultiSamplePatchSaving.h"

#include "core/plugin/Folders.h"
#include "samples/patches/SampleFileCopy.h"

#include <map>

namespace
{
// The framework's default text format: a declaration, lines wrapped at 60
// and "\r\n" line ends. writeTo goes through a temporary file renamed into place.
bool writePatch (const MultiSamplePatchRecord& patch, const juce::File& baseFolder, const juce::File& target)
{
    return writeMultiSamplePatch (patch, baseFolder)->writeTo (target);
}

// Picks each zone's file in the samples folder: one file per source sample,
// and a numbered name for a source whose name is already taken, by another
// source or by a file of the folder's that is none of the patch's, so that
// two samples never collapse into one file and no file there is replaced.
class CollectedNames
{
public:
    explicit CollectedNames (const juce::File& samplesFolder) : folder (samplesFolder) {}

    // Samples already in the folder keep their names, so that no other
    // sample is copied over them.
    void keepResident (const juce::File& source)
    {
        if (source.getParentDirectory() == folder)
            claim (source.getFileName(), source);
    }

    juce::File destinationFor (const juce::File& source)
    {
        const auto name = pyx::samplefiles::numberedName (source, [this, &source] (const juce::String& candidate)
                                                          { return isTakenByOther (candidate, source); });
        claim (name, source);
        return folder.getChildFile (name);
    }

private:
    bool isTakenByOther (const juce::String& name, const juce::File& source) const
    {
        if (const auto found = owners.find (name.toLowerCase()); found != owners.end())
            return ! found->second.equalsIgnoreCase (source.getFullPathName());

        return folder.getChildFile (name).exists();
    }

    void claim (const juce::String& name, const juce::File& source)
    {
        owners.emplace (name.toLowerCase(), source.getFullPathName());
    }

    juce::File folder;
    std::map<juce::String, juce::String> owners; // lower-case file name -> source path
};

// Copies the samples of the patch's zones into folder and points the zones
// there; false at the first sample that cannot be copied. A zone without a
// file (its sample was still loading) keeps its empty path.
bool collectZones (const MultiSamplePatchRecord& patch, const juce::File& folder, MultiSamplePatchRecord& collected)
{
    CollectedNames names (folder);

    for (const auto& zone : patch.zones)
        if (! zone.excluded && zone.path.isNotEmpty())
            names.keepResident (juce::File (zone.path));

    for (auto zone : patch.zones)
    {
        if (zone.excluded)
            continue;

        if (zone.path.isNotEmpty())
        {
            const juce::File source (zone.path);
            const auto destination = names.destinationFor (source);

            if (destination != source && ! source.copyFileTo (destination))
                return false;

            zone.path = destination.getFullPathName();
        }

        collected.zones.push_back (zone);
    }

    return true;
}
} // namespace

bool saveMultiSamplePatchFile (const MultiSamplePatchRecord& patch, const juce::String& path, bool collectSamples,
                               bool exactPath)
{
    const juce::String extension = exactPath ? "" : ".MSPr";

    if (! collectSamples)
        return writePatch (patch, getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName),
                           juce::File (path + extension));

    const auto folder = juce::File (path).getParentDirectory();
    auto samplesFolder = folder.withFileExtension (".samples");
    samplesFolder.createDirectory();

    if (exactPath)
    {
        samplesFolder.deleteFile();
        samplesFolder = folder;
    }
    else if (folder.isDirectory())
    {
        folder.deleteFile(); // only while empty: a file or a filled folder of that name is the user's
    }

    MultiSamplePatchRecord collected;
    collected.name = patch.name;
    collected.filePath = patch.filePath;

    if (! collectZones (patch, samplesFolder, collected))
        return false;

    collected.parameterSets = patch.parameterSets;

    const auto target = exactPath ? juce::File (path) : juce::File (folder.getFullPathName() + ".MSPr");
    return writePatch (collected, samplesFolder, target);
}
