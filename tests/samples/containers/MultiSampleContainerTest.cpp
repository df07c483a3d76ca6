/*
 * Packs a folder into a single container file, unpacks it again, and checks the bytes, the
 * refusals and what is left on disk. A round trip goes from put, which fills the staging folder,
 * through Container::write to install, which unpacks into the installed folder; filesBelow then
 * turns that folder into one string to compare. Tests of bad input use handMade instead, which
 * writes header, manifest and payload directly and so can make them disagree. Failure cases check
 * the disk as well as the result, since a refused container must leave earlier files as they were.
 */
#include "samples/containers/MultiSampleContainer.h"

#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
using Container = MultiSampleContainer;

class MultiSampleContainerTest : public ::testing::Test
{
protected:
    juce::File folder = pyx::test::makeTestFolder ("container");
    // This and the installed folder are only paths until something is written below them. That is
    // why the first test counts two items after writing: staging and the container.
    juce::File staging = folder.getChildFile ("staging");
    juce::File installed = folder.getChildFile ("Multi");

    // A failed ASSERT returns from this helper alone, and needs it to return void.
    void put (const juce::File& base, const juce::String& path, const juce::String& content)
    {
        const auto file = base.getChildFile (path);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (content));
    }

    // A container of the given manifest and payload, header as given.
    juce::File handMade (const juce::String& manifest, const juce::String& payload, const char* magic = Container::magic,
                         int version = 1, juce::int64 manifestLength = -1)
    {
        const auto file = folder.getChildFile ("hand.owmsc");
        // FileOutputStream appends to a file that exists, and the same name is used for each case
        // of a loop.
        file.deleteFile();
        juce::FileOutputStream out (file);
        // Writes 16 bytes whatever the string holds, so a magic passed in must be at least that
        // long.
        out.write (magic, 16);
        out.writeByte ((char) version);
        // A negative length stands for the true one, counted in UTF-8 bytes rather than
        // characters. Other values are written as given, so a header can claim more than the file
        // holds.
        out.writeInt64 (manifestLength < 0 ? (juce::int64) manifest.getNumBytesAsUTF8() : manifestLength);
        // Without a byte order mark or changed line ends, the bytes written match the length in
        // the header.
        out.writeText (manifest, false, false, nullptr);
        out.writeText (payload, false, false, nullptr);
        // The stream is flushed and closed as it goes out of scope here, so the caller gets a
        // complete file.
        return file;
    }

    // Unpacks as the instrument Keys: the patch file loses the middle part of its name, and the
    // last argument names the samples folder to be replaced as a whole. A container without the
    // renamed file installs too.
    juce::Result install (const juce::File& container)
    {
        juce::StringPairArray renames;
        renames.set ("Keys.owmsc.MSPr", "Keys.MSPr");
        return Container::unpack (container, installed, renames, "Keys.samples");
    }

    // Lists each file as path=content. The sort makes the string independent of the order in which
    // the folder is read.
    juce::StringArray filesBelow (const juce::File& base) const
    {
        juce::StringArray paths;

        for (const auto& entry : Container::listFiles (base))
            paths.add (entry.path + "=" + base.getChildFile (entry.path).loadFileAsString());

        paths.sort (false);
        return paths;
    }
};

TEST_F (MultiSampleContainerTest, TheLayoutIsMagicVersionLengthManifestAndTheFilesAndItInstallsBack)
{
    put (staging, "Keys.owmsc.MSPr", "<patch/>");
    put (staging, "Keys.samples/Piano_C3.wav", "c3 bytes");
    // An empty file adds no payload but still needs its manifest entry, or it would be missing
    // after the install.
    put (staging, "Keys.samples/Piano_C4.wav", "");
    const auto target = folder.getChildFile ("Keys.owmsc");

    ASSERT_TRUE (Container::write (staging, target).wasOk());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (target.loadFileAsData (bytes));
    const auto* data = static_cast<const char*> (bytes.getData());
    EXPECT_EQ (juce::String (data, 16), "ORVANELWORKS_MSC");
    EXPECT_EQ (data[16], 1);
    const auto length = (juce::int64) juce::ByteOrder::littleEndianInt64 (data + 17);
    // 25 is the header: 16 bytes of magic, 1 of version and 8 of length. The payload is 8 bytes
    // for the patch, 8 for the C3 sample and none for C4.
    EXPECT_EQ ((juce::int64) bytes.getSize(), 25 + length + 8 + 8);

    std::vector<Container::Entry> entries;
    ASSERT_TRUE (Container::readManifest (juce::String::fromUTF8 (data + 25, (int) length), entries).wasOk());
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_TRUE (juce::String (data + 25, (size_t) length).contains ("\r\n"));

    // Nothing is left beside the container.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);

    // Installed twice: the same files, each replaced rather than extended.
    for (int pass = 0; pass < 2; ++pass)
    {
        ASSERT_TRUE (install (target).wasOk());
        EXPECT_EQ (filesBelow (installed).joinIntoString ("|"),
                   "Keys.MSPr=<patch/>|Keys.samples/Piano_C3.wav=c3 bytes|Keys.samples/Piano_C4.wav=");
    }
}

TEST_F (MultiSampleContainerTest, ReinstallingReplacesTheInstrumentsSamplesFolderWholeAndKeepsOthers)
{
    // Not in the new container, so overwriting file by file would leave it behind. It goes only if
    // the whole folder is replaced.
    put (installed, "Keys.samples/Old_C2.wav", "stale");
    put (installed, "Strings.samples/Violin_C4.wav", "other");
    put (installed, "Strings.MSPr", "<strings/>");

    put (staging, "Keys.owmsc.MSPr", "<patch/>");
    put (staging, "Keys.samples/New_C3.wav", "fresh");
    const auto target = folder.getChildFile ("Keys.owmsc");
    ASSERT_TRUE (Container::write (staging, target).wasOk());
    ASSERT_TRUE (install (target).wasOk());

    EXPECT_EQ (filesBelow (installed).joinIntoString ("|"),
               "Keys.MSPr=<patch/>|Keys.samples/New_C3.wav=fresh|Strings.MSPr=<strings/>|Strings.samples/Violin_C4.wav=other");
}

TEST_F (MultiSampleContainerTest, BackslashPathsBecomeSubFolders)
{
    // The manifest holds single backslashes. Where the slash is the separator, a backslash is a
    // legal character in a file name, so without conversion this would become one oddly named
    // file.
    const auto manifest = "<PYXv2MultiSamplePatchManifest><Files><File path=\"Keys.samples\\sub\\a.wav\" size=\"3\"/>"
                          "</Files></PYXv2MultiSamplePatchManifest>";
    ASSERT_TRUE (install (handMade (manifest, "abc")).wasOk());
    EXPECT_EQ (installed.getChildFile ("Keys.samples/sub/a.wav").loadFileAsString(), "abc");
}

TEST_F (MultiSampleContainerTest, AHostileOrDamagedContainerUnpacksNothingAndSaysWhy)
{
    // The first entry is always good and the second carries the fault, so an empty installed
    // folder also shows that the good file was not left behind.
    const auto manifestOf = [] (const juce::String& path, const juce::String& size) {
        return "<PYXv2MultiSamplePatchManifest><Files><File path=\"Keys.samples/ok.wav\" size=\"2\"/><File path=\""
               + path + "\" size=\"" + size + "\"/></Files></PYXv2MultiSamplePatchManifest>";
    };

    // Eleven sizes of 9 * 10^17 bytes: their sum passes 2^63.
    juce::String overflowingSizes = "<PYXv2MultiSamplePatchManifest><Files>";

    // Ten of them make 9.0 * 10^18 and still fit; the eleventh makes 9.9 * 10^18. A wrapped sum
    // would be negative and seem to fit the payload.
    for (int i = 0; i < 11; ++i)
        overflowingSizes << "<File path=\"Keys.samples/" << i << ".wav\" size=\"900000000000000000\"/>";

    overflowingSizes << "</Files></PYXv2MultiSamplePatchManifest>";

    // A parser that calls itself for each level could run out of stack here, so the depth has to
    // be refused and not just followed.
    const auto deeplyNested = "<PYXv2MultiSamplePatchManifest>" + juce::String::repeatedString ("<a>", 100000)
                              + juce::String::repeatedString ("</a>", 100000) + "</PYXv2MultiSamplePatchManifest>";

    struct Case
    {
        const char* what;
        juce::String manifest;
        const char* magic = Container::magic;
        int version = 1;
        juce::int64 manifestLength = -1;
    };

    // The payload "okb" has two bytes for ok.wav and one for the second file, so a size of 1 fits
    // exactly and 100 runs past the end. "1e3" would pass as 1 if only its leading digits were
    // read.
    const Case cases[] = {
        { "climbs out", manifestOf ("../evil.wav", "1") },
        { "climbs out inside", manifestOf ("Keys.samples/../../evil.wav", "1") },
        { "absolute", manifestOf ("/tmp/evil.wav", "1") },
        { "home", manifestOf ("~/evil.wav", "1") },
        { "drive", manifestOf ("C:/evil.wav", "1") },
        { "empty path", manifestOf ("", "1") },
        { "negative size", manifestOf ("Keys.samples/b.wav", "-1") },
        { "no number", manifestOf ("Keys.samples/b.wav", "1e3") },
        { "past the end", manifestOf ("Keys.samples/b.wav", "100") },
        { "wrong magic", manifestOf ("Keys.samples/b.wav", "1"), "ORVANELWORKS_MSX" },
        { "version 2", manifestOf ("Keys.samples/b.wav", "1"), Container::magic, 2 },
        { "version 0x80", manifestOf ("Keys.samples/b.wav", "1"), Container::magic, 0x80 },
        { "manifest past the end", manifestOf ("Keys.samples/b.wav", "1"), Container::magic, 1, 1 << 20 },
        { "not xml", "<<<", Container::magic, 1 },
        { "no files", "<PYXv2MultiSamplePatchManifest/>", Container::magic, 1 },
        { "sizes summing past 64 bits", overflowingSizes },
        { "nested too deep", deeplyNested },
    };

    for (const auto& c : cases)
    {
        const auto result = install (handMade (c.manifest, "okb", c.magic, c.version, c.manifestLength));
        EXPECT_TRUE (result.failed()) << c.what;
        EXPECT_TRUE (result.getErrorMessage().isNotEmpty()) << c.what;
        EXPECT_EQ (installed.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.what;
        EXPECT_FALSE (folder.getParentDirectory().getChildFile ("evil.wav").exists()) << c.what;
    }

    // A plain open of a FIFO for reading blocks until a writer appears, so without a check of the
    // file's kind the test would hang here.
    const auto fifo = folder.getChildFile ("fifo.owmsc");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_TRUE (install (fifo).failed()) << "a FIFO is never opened";
}

TEST_F (MultiSampleContainerTest, AnItemOfAnotherKindNeverDeletesWhatIsInstalled)
{
    put (installed, "Strings/Violin_C4.wav", "user folder");
    // This is the name install hands over for replacement, but here it is a file and not a folder,
    // so it has to stay.
    put (installed, "Keys.samples", "user file");

    const auto fileOverFolder = "<PYXv2MultiSamplePatchManifest><Files><File path=\"Strings\" size=\"1\"/>"
                                "</Files></PYXv2MultiSamplePatchManifest>";
    const auto folderOverFile = "<PYXv2MultiSamplePatchManifest><Files><File path=\"Keys.samples/a.wav\" size=\"1\"/>"
                                "</Files></PYXv2MultiSamplePatchManifest>";

    for (const auto* manifest : { fileOverFolder, folderOverFile })
    {
        EXPECT_TRUE (install (handMade (manifest, "x")).failed()) << manifest;
        EXPECT_EQ (filesBelow (installed).joinIntoString ("|"), "Keys.samples=user file|Strings/Violin_C4.wav=user folder")
            << manifest;
    }
}

TEST_F (MultiSampleContainerTest, SizesOfTwoGigabytesAndMoreKeepAllTheirBits)
{
    // Both sizes are above 2147483647, the largest 32-bit int, and the second is the first value
    // past it. The cast comes before the shift because 1 << 31 does not fit an int. Only the
    // manifest text makes the round trip, so no large file is needed.
    const std::vector<Container::Entry> entries { { "Keys.samples/Huge_C3.wav", 3'000'000'123LL },
                                                  { "Keys.samples/Big.wav", (juce::int64) 1 << 31 } };
    std::vector<Container::Entry> read;
    ASSERT_TRUE (Container::readManifest (Container::makeManifest (entries), read).wasOk());
    ASSERT_EQ (read.size(), 2u);
    EXPECT_EQ (read[0].size, 3'000'000'123LL);
    EXPECT_EQ (read[1].size, (juce::int64) 1 << 31);
}

TEST_F (MultiSampleContainerTest, AFailedExportLeavesTheOldContainerAndNothingBesideIt)
{
    const auto target = folder.getChildFile ("Keys.owmsc");
    ASSERT_TRUE (target.replaceWithText ("old container"));
    put (staging, "Keys.samples/Piano_C3.wav", "c3 bytes");

    // A progress callback that returns false cancels the export.
    const auto cancelled = Container::write (staging, target, [] (double) { return false; });
    EXPECT_TRUE (cancelled.failed());
    EXPECT_EQ (target.loadFileAsString(), "old container");
    // Counts files only, so the staging folder is left out and the one file is the old container,
    // with no partial one beside it.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1);

    // A confirmed overwrite gives the new container.
    ASSERT_TRUE (Container::write (staging, target).wasOk());
    EXPECT_TRUE (target.loadFileAsString().startsWith ("ORVANELWORKS_MSC"));
}
} // namespace
