/*
 * Packs a folder into one container file and unpacks it again. The layout is the magic, a version
 * byte, the manifest's length, the manifest and then the files' bytes back to back; no offsets are
 * stored, so the manifest's order and sizes alone tell which bytes belong to which file. Both
 * directions work on a temporary item first: write() renames a finished file over the target, and
 * unpack() checks the header and manifest, fills a staging folder, applies renames, looks for
 * clashes and only then moves items into the target folder.
 */
#include "samples/containers/MultiSampleContainer.h"

#include "core/plugin/OutsideFiles.h"
#include "core/plugin/OutsideXml.h"

namespace
{
constexpr int copyChunk = 1 << 20;

// Copies exactly count bytes of in to out in chunks, reporting done/total.
bool copyBytes (juce::InputStream& in, juce::OutputStream& out, juce::int64 count, juce::int64& done,
                juce::int64 total, const MultiSampleContainer::Progress& progress)
{
    juce::HeapBlock<char> buffer (copyChunk);

    // A count of 0 copies nothing and reports no progress; 2.5 MiB goes as chunks of 1, 1 and 0.5
    // MiB.
    while (count > 0)
    {
        const auto wanted = (int) juce::jmin<juce::int64> (count, copyChunk);

        // A short read fails, so a file that shrank after it was listed cannot shift the entries
        // behind it.
        if (in.read (buffer, wanted) != wanted || ! out.write (buffer, (size_t) wanted))
            return false;

        count -= wanted;
        done += wanted;

        // A progress callback that returns false cancels the copy, which the caller sees as an
        // ordinary failure.
        if (progress && ! progress (total > 0 ? (double) done / (double) total : 1.0))
            return false;
    }

    return true;
}

bool isWholeNumber (const juce::String& text)
{
    // At most 18 digits keep the number below the int64 limit of about 9.2e18, so
    // getLargeIntValue() cannot overflow.
    return text.isNotEmpty() && text.length() <= 18 && text.containsOnly ("0123456789");
}

// A sibling of target that does not exist yet, for work that is renamed into place.
juce::File freshSibling (const juce::File& target, const juce::String& suffix)
{
    return target.getParentDirectory().getNonexistentChildFile (target.getFileName() + suffix, {}, false);
}

bool isReplacedFolder (const juce::File& item, const juce::String& replacedFolderName)
{
    return item.isDirectory() && item.getFileName().equalsIgnoreCase (replacedFolderName);
}

// The first file or folder in folder that an unpacked item of the other kind
// would have to delete; none when every item lands beside or over its own kind.
juce::File findClashingItem (const juce::File& staged, const juce::File& folder, const juce::String& replacedFolderName)
{
    for (const auto& item : staged.findChildFiles (juce::File::findFilesAndDirectories, false, "*",
                                                   juce::File::FollowSymlinks::no))
    {
        const auto target = folder.getChildFile (item.getFileName());

        if (! target.exists())
            continue;

        // This also covers the replaced folder: a plain file of that name is a clash, not
        // something to delete.
        if (item.isDirectory() != target.isDirectory())
            return target;

        // The replaced folder is not searched, as its old contents go as a whole; nested calls
        // pass no name, so the exception holds at the top level only.
        if (item.isDirectory() && ! isReplacedFolder (item, replacedFolderName))
            if (const auto clash = findClashingItem (item, target, {}); clash != juce::File())
                return clash;
    }

    return {};
}

// Runs after findClashingItem() has found nothing, so an item meets either a free place or its own
// kind. Stops at the first failure and leaves what was already moved in its new place.
juce::Result moveIntoPlace (const juce::File& staged, const juce::File& folder, const juce::String& replacedFolderName)
{
    for (const auto& item : staged.findChildFiles (juce::File::findFilesAndDirectories, false, "*",
                                                   juce::File::FollowSymlinks::no))
    {
        const auto target = folder.getChildFile (item.getFileName());

        if (item.isDirectory() && ! isReplacedFolder (item, replacedFolderName) && target.isDirectory())
        {
            // Merged: each file replaces its namesake.
            if (auto merged = moveIntoPlace (item, target, {}); merged.failed())
                return merged;

            continue;
        }

        // Only the instrument's own samples folder is replaced whole.
        if (isReplacedFolder (item, replacedFolderName) && target.isDirectory() && ! target.deleteRecursively (false))
            return juce::Result::fail ("Could not replace " + target.getFullPathName());

        if (! item.replaceFileIn (target) && ! item.moveFileTo (target))
            return juce::Result::fail ("Could not write " + target.getFullPathName());
    }

    return juce::Result::ok();
}
} // namespace

// Lists files only, so an empty folder leaves no trace in a container. Paths are relative with
// forward slashes, the form the manifest stores.
std::vector<MultiSampleContainer::Entry> MultiSampleContainer::listFiles (const juce::File& folder)
{
    std::vector<Entry> entries;

    for (const auto& item : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                           juce::File::FollowSymlinks::no))
    {
        const auto file = item.getFile();
        entries.push_back ({ file.getRelativePathFrom (folder).replaceCharacter ('\\', '/'), juce::jmax<juce::int64> (0, file.getSize()) });
    }

    return entries;
}

juce::String MultiSampleContainer::makeManifest (const std::vector<Entry>& entries)
{
    juce::XmlElement root ("PYXv2MultiSamplePatchManifest");
    auto* files = root.createNewChildElement ("Files");

    for (const auto& entry : entries)
    {
        auto* file = files->createNewChildElement ("File");
        file->setAttribute ("path", entry.path);
        file->setAttribute ("size", juce::String (entry.size));
    }

    return root.toString (juce::XmlElement::TextFormat()); // declaration, wrap 60, "\r\n"
}

// Accepts relative paths with plain steps, such as "Samples/a.wav", and rejects "../a.wav",
// "a//b", "/a" and "C:a". Only "/" splits steps, so backslashes must be turned into slashes
// beforehand, as readManifest() does.
bool MultiSampleContainer::isSafeEntryPath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('/') || path.startsWithChar ('~') || path.containsChar (':'))
        return false;

    juce::StringArray steps;
    steps.addTokens (path, "/", {});

    for (const auto& step : steps)
        if (step.isEmpty() || step == "." || step == "..")
            return false;

    return true;
}

// Fails on the first bad entry, which leaves the earlier ones in entries, so the list counts only
// after an ok result. The first "Files" child is used, whatever its letter case.
juce::Result MultiSampleContainer::readManifest (const juce::String& manifestText, std::vector<Entry>& entries)
{
    entries.clear();
    const auto root = pyx::xml::parseDocument (manifestText);

    if (root == nullptr)
        return juce::Result::fail ("The container's file list cannot be read.");

    const juce::XmlElement* files = nullptr;

    for (auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Files"))
        {
            files = child;
            break;
        }

    if (files == nullptr)
        return juce::Result::fail ("The container lists no files.");

    for (auto* file : files->getChildIterator())
    {
        const auto path = file->getStringAttribute ("path").replaceCharacter ('\\', '/');
        const auto size = file->getStringAttribute ("size").trim();

        if (! isSafeEntryPath (path))
            return juce::Result::fail ("The container names a file outside its folder: \"" + path + "\"");

        if (! isWholeNumber (size))
            return juce::Result::fail ("The container gives \"" + path + "\" an invalid size: \"" + size + "\"");

        entries.push_back ({ path, size.getLargeIntValue() });
    }

    return juce::Result::ok();
}

juce::Result MultiSampleContainer::write (const juce::File& stagingFolder, const juce::File& target, const Progress& progress)
{
    const auto entries = listFiles (stagingFolder);
    const auto manifest = makeManifest (entries);
    // Made beside the target so that the final step is a rename within one folder; until then an
    // existing target stays untouched.
    const auto assembled = freshSibling (target, ".temp");

    juce::int64 total = 0, done = 0;

    for (const auto& entry : entries)
        total += entry.size;

    // A lambda so that the stream is closed on every way out, before the file is deleted or
    // renamed.
    const auto assemble = [&]() -> bool
    {
        juce::FileOutputStream out (assembled);

        if (! out.openedOk())
            return false;

        const juce::MemoryBlock manifestBytes (manifest.toRawUTF8(), manifest.getNumBytesAsUTF8());

        if (! out.write (magic, magicLength) || ! out.writeByte ((char) version)
            || ! out.writeInt64 ((juce::int64) manifestBytes.getSize()) || ! out.write (manifestBytes.getData(), manifestBytes.getSize()))
            return false;

        for (const auto& entry : entries)
        {
            juce::FileInputStream in (stagingFolder.getChildFile (entry.path));

            if (! in.openedOk() || ! copyBytes (in, out, entry.size, done, total, progress))
                return false;
        }

        // Buffered bytes can still fail on their way to disk, so the status is read after the
        // flush.
        out.flush();
        return out.getStatus().wasOk();
    };

    if (! assemble())
    {
        assembled.deleteFile();
        return juce::Result::fail ("The container could not be written to " + target.getFullPathName());
    }

    if (! assembled.replaceFileIn (target))
    {
        assembled.deleteFile();
        return juce::Result::fail ("The container could not replace " + target.getFullPathName());
    }

    return juce::Result::ok();
}

juce::Result MultiSampleContainer::unpack (const juce::File& container, const juce::File& targetFolder,
                                           const juce::StringPairArray& renames, const juce::String& replacedFolderName,
                                           const Progress& progress)
{
    if (! pyx::files::isRegularFile (container))
        return juce::Result::fail ("\"" + container.getFileName() + "\" is no multisample container.");

    juce::FileInputStream in (container);

    if (! in.openedOk())
        return juce::Result::fail ("The container cannot be opened: " + container.getFullPathName());

    char header[magicLength] {};

    if (in.read (header, magicLength) != magicLength || std::memcmp (header, magic, magicLength) != 0)
        return juce::Result::fail ("\"" + container.getFileName() + "\" is no multisample container.");

    // Older versions are accepted, newer ones refused. If the file ends here the byte reads as 0,
    // and the isExhausted() test below catches it.
    if (const auto fileVersion = (juce::uint8) in.readByte(); fileVersion > version)
        return juce::Result::fail ("\"" + container.getFileName() + "\" has an unknown format version "
                                   + juce::String ((int) fileVersion) + ".");

    const auto manifestLength = in.readInt64();

    // The length is checked against the cap and the bytes left before memory is taken for it.
    if (in.isExhausted() || manifestLength < 0 || manifestLength > maxManifestLength
        || manifestLength > in.getNumBytesRemaining())
        return juce::Result::fail ("The container's file list is damaged.");

    juce::MemoryBlock manifestBytes;
    in.readIntoMemoryBlock (manifestBytes, (ssize_t) manifestLength);

    std::vector<Entry> entries;

    if (auto read = readManifest (manifestBytes.toString(), entries); read.failed())
        return read;

    // Summed against what is left, so that no sum of sizes can overflow.
    const auto available = in.getNumBytesRemaining();
    juce::int64 total = 0;

    // total never exceeds available, so the difference cannot go negative: with 100 bytes left,
    // sizes of 60 and 50 fail at the second, as 50 > 100 - 60.
    for (const auto& entry : entries)
    {
        if (entry.size > available - total)
            return juce::Result::fail ("The container is shorter than its file list says.");

        total += entry.size;
    }

    // The first change on disk: up to here a damaged container leaves nothing behind.
    if (! targetFolder.createDirectory())
        return juce::Result::fail ("The folder " + targetFolder.getFullPathName() + " cannot be created.");

    // Staging inside the target folder keeps the later moves within one folder tree, and a fresh
    // name keeps them apart from what is already there.
    const auto staged = targetFolder.getNonexistentChildFile (".installing", {}, false);
    const auto unpackAll = [&]() -> juce::Result
    {
        juce::int64 done = 0;

        for (const auto& entry : entries)
        {
            const auto file = staged.getChildFile (entry.path);

            // A second check, on the resolved path, after isSafeEntryPath() has judged the text.
            if (! file.isAChildOf (staged) || ! file.getParentDirectory().createDirectory())
                return juce::Result::fail ("The container names a file outside its folder: \"" + entry.path + "\"");

            // FileOutputStream appends to an existing file, so a path listed twice would otherwise
            // join both contents; this way the last one stays.
            file.deleteFile();
            juce::FileOutputStream out (file);

            if (! out.openedOk() || ! copyBytes (in, out, entry.size, done, total, progress))
                return juce::Result::fail ("\"" + entry.path + "\" could not be unpacked.");

            out.flush();

            if (out.getStatus().failed())
                return juce::Result::fail ("\"" + entry.path + "\" could not be unpacked.");
        }

        // Names that differ only in case are left alone, because on a file system that ignores
        // case the delete would remove the source itself.
        for (const auto& from : renames.getAllKeys())
            if (const auto source = staged.getChildFile (from); source.exists() && ! from.equalsIgnoreCase (renames[from]))
            {
                const auto renamed = staged.getChildFile (renames[from]);
                renamed.deleteRecursively (false);
                source.moveFileTo (renamed);
            }

        // Checked before the first move, so a clash leaves the target folder's own items as they
        // were.
        if (const auto clash = findClashingItem (staged, targetFolder, replacedFolderName); clash != juce::File())
            return juce::Result::fail ("The container would replace " + clash.getFullPathName()
                                       + " with an item of another kind.");

        return moveIntoPlace (staged, targetFolder, replacedFolderName);
    };

    const auto result = unpackAll();
    // The staging folder goes on success and failure alike.
    staged.deleteRecursively (false);
    return result;
}
