#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// The ".owmsc" multisample container: one patch and its sample files in one
// file. Layout: the 16 magic bytes "ORVANELWORKS_MSC", a version byte (1),
// the manifest length as an unsigned 64-bit little-endian number, the
// manifest (XML "PYXv2MultiSamplePatchManifest"/"Files"/"File" with "path"
// and "size"), then the bytes of every listed file in manifest order.
//
// Writing stages nothing at the target: the container is assembled in a
// sibling file and renamed over the target at the end, so a failed write
// leaves an earlier container as it was. Unpacking checks the whole manifest
// before it writes anything: a path that is absolute or climbs out of the
// target folder, a size that is no whole number of bytes or runs past the
// end of the container, a wrong magic or version, all refuse the container
// with the reason. Sizes are 64-bit. Pure file work, safe on any thread.
class MultiSampleContainer
{
public:
    struct Entry
    {
        juce::String path; // relative, folders separated by "/"
        juce::int64 size = 0;
    };

    // Told the share of the work done, 0..1; returns false to cancel.
    using Progress = std::function<bool (double)>;

    static constexpr const char* magic = "ORVANELWORKS_MSC";
    static constexpr int magicLength = 16;
    static constexpr int version = 1;
    static constexpr int headerLength = magicLength + 1 + 8;
    // A manifest longer than this is no manifest a container would carry.
    static constexpr juce::int64 maxManifestLength = 64 * 1024 * 1024;

    // Every file below folder, recursively, with its path relative to folder.
    static std::vector<Entry> listFiles (const juce::File& folder);

    // The manifest document (declaration, wrap 60, "\r\n" line ends).
    static juce::String makeManifest (const std::vector<Entry>& entries);
    // The entries of a manifest, or an error for one that does not parse,
    // has no "Files", or lists an unsafe path or an unreadable size.
    static juce::Result readManifest (const juce::String& manifestText, std::vector<Entry>& entries);

    // Whether a manifest path names a file inside a folder: relative, no
    // ".." step, no empty name.
    static bool isSafeEntryPath (const juce::String& path);

    // Packs every file below stagingFolder into target.
    static juce::Result write (const juce::File& stagingFolder, const juce::File& target, const Progress& progress = {});

    // Unpacks container into targetFolder. The files land in a fresh folder
    // inside targetFolder first and are moved into place only when all of
    // them were written; a top-level folder named like replacedFolderName is
    // replaced whole, every other file replaces its namesake. A file where a
    // folder is, or a folder where a file is, refuses the container, so that
    // nothing the container did not write is deleted.
    // renames: pairs (from, to) of top-level names applied before the move.
    static juce::Result unpack (const juce::File& container, const juce::File& targetFolder,
                                const juce::StringPairArray& renames, const juce::String& replacedFolderName,
                                const Progress& progress = {});
};
