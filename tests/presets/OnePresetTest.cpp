/*
 * Pins down how a preset entry reads its header from a file and how it writes single values back.
 * Each test writes small preset files below a temporary root, reads them through the fixture and
 * compares the entry's fields. The write tests then read the whole document again, since an entry
 * may hold no more than the root's start tag while the file has a body that must survive.
 */
#include "presets/OnePreset.h"
#include "presets/PresetDocument.h"
#include "support/PresetFiles.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::Attributes;
using pyx::test::writeCurrentLayoutPreset;
using pyx::test::writeOldLayoutPreset;

struct RatingCase
{
    // The attribute as it stands in the file, next to the number of stars the entry must show for
    // it.
    const char* text;
    int stars;
};

struct ListCase
{
    const char* text;
    std::vector<const char*> values;
};

juce::StringArray arrayOf (const std::vector<const char*>& values)
{
    // Adding the values one by one keeps empty strings as entries of their own, so no value and
    // one empty value remain different arrays.
    juce::StringArray array;
    for (const auto* value : values)
        array.add (value);
    return array;
}

class OnePresetTest : public ::testing::Test
{
protected:
    // The returned pointer counts references and takes over the new entry, so tests need not
    // delete it.
    OnePreset::Ptr read (const juce::File& file) const { return new OnePreset (file, root.get()); }

    pyx::test::TemporaryPresetsRoot root;
};
} // namespace

TEST_F (OnePresetTest, HeaderValuesReadAsTheLibraryCompares)
{
    // Ratings end up within 0 to 5: 7 becomes 5 and -2 becomes 0. Text without a number counts as
    // 0, while a leading space and trailing letters are ignored, so " 4x" is 4.
    for (const auto& [text, stars] : std::vector<RatingCase> { { "7", 5 }, { "5", 5 }, { "3", 3 }, { "1", 1 },
                                                               { "0", 0 }, { "-2", 0 }, { "x", 0 }, { " 4x", 4 } })
    {
        const auto preset = read (writeCurrentLayoutPreset (root.file ("User/B/r.SndPr"), { { "rating", text } }));
        EXPECT_EQ (preset->rating, stars) << text;
    }

    // Separators are taken literally: "Pop;" holds a second, empty value and "A;;B" an empty one
    // in the middle. An empty attribute, however, gives no value at all.
    for (const auto& [text, values] : std::vector<ListCase> { { "", {} },
                                                              { "Pop", { "Pop" } },
                                                              { "Pop;", { "Pop", "" } },
                                                              { "A;;B", { "A", "", "B" } } })
    {
        const auto preset = read (writeCurrentLayoutPreset (root.file ("User/B/g.SndPr"), { { "genres", text } }));
        EXPECT_EQ (preset->genres, arrayOf (values)) << text;
    }

    const auto twoNames = read (writeCurrentLayoutPreset (root.file ("User/B/c.SndPr"),
                                                          { { "categories", "A;B" }, { "author", "Ann;Bo" } }));
    EXPECT_EQ (twoNames->categories, juce::StringArray ("A")) << "a preset has one category";
    EXPECT_EQ (twoNames->author, arrayOf ({ "Ann", "Bo" }));
    EXPECT_FALSE (twoNames->oldLayout);
    EXPECT_EQ (twoNames->name, "c");

    // This path was never written. A file that cannot be read counts as old layout and has an
    // empty bank array, unlike the readable file outside the banks tested further down, whose
    // array holds one empty string.
    const auto missing = read (root.file ("User/B/none.SndPr"));
    EXPECT_TRUE (missing->oldLayout);
    EXPECT_TRUE (missing->bank.isEmpty());
    EXPECT_EQ (missing->xml, nullptr);
}

TEST_F (OnePresetTest, OldLayoutsReadTheirHeaderFromTheWholeDocument)
{
    const auto old = read (writeOldLayoutPreset (root.file ("Factory/F/old.SndPr"),
                                                 { { "outGain", "-6" }, { "genres", "Pop;Rock" }, { "rating", "2" } }));
    EXPECT_TRUE (old->oldLayout);
    EXPECT_EQ (old->genres, arrayOf ({ "Pop", "Rock" }));
    EXPECT_EQ (old->rating, 2);

    // The three texts all mean false. The added pluginParameters child shows that the flag
    // decides, not the presence of that element.
    for (const auto* flag : { "0", "false", "no" })
    {
        const auto file = writeOldLayoutPreset (root.file ("Factory/F/flag.SndPr"), { { "outerHeaderOnly", flag } });
        auto document = pyx::presets::readWholeDocument (file);
        document->createNewChildElement ("pluginParameters");
        document->writeTo (file);
        EXPECT_TRUE (read (file)->oldLayout) << flag;
    }
}

TEST_F (OnePresetTest, TheBankIsTheBankFoldersChildOnThePath)
{
    const auto outside = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pyx-outside.SndPr");

    // Folders below the bank do not matter, so User/Mine/a/b/c still gives Mine. A file directly
    // in User takes User itself as its bank, and a path outside the bank folders gives an empty
    // string.
    for (const auto& [path, bank] : std::vector<std::pair<juce::File, juce::String>> {
             { root.file ("Factory/PYX 2 Factory/Leads/x.SndPr"), "PYX 2 Factory" },
             { root.file ("User/Mine/a/b/c/x.SndPr"), "Mine" },
             { root.file ("DLC/Pack/x.SndPr"), "Pack" },
             { root.file ("Elsewhere/x.SndPr"), "" },
             { outside, "" },
             { root.file ("User/x.SndPr"), "User" } })
    {
        EXPECT_EQ (OnePreset::bankOf (path, root.get()), bank) << path.getFullPathName();
    }

    writeCurrentLayoutPreset (outside, {});
    EXPECT_EQ (read (outside)->bank, juce::StringArray ("")) << "a readable file outside the banks has the empty bank";
    outside.deleteFile();
}

TEST_F (OnePresetTest, AWriteKeepsTheBodyAndChangesOneAttribute)
{
    const auto file = writeCurrentLayoutPreset (root.file ("User/B/p.SndPr"), { { "genres", "Pop" }, { "author", "Ann" } },
                                                { { "outGain", "-6" }, { "poly", "8" } });
    const auto preset = read (file);
    EXPECT_EQ (preset->xml->getNumChildElements(), 0) << "the scan reads the start tag only";

    // Clearing the genres empties the attribute but leaves it in its place, as the name list below
    // shows. The body must come from the file, because the entry has read no children so far.
    preset->setGenres ({});
    const auto written = pyx::presets::readWholeDocument (file);
    ASSERT_NE (written, nullptr);
    EXPECT_EQ (pyx::test::attributeNamesOf (*written), juce::StringArray ("genres", "author", "outerHeaderOnly"));
    EXPECT_EQ (written->getStringAttribute ("genres"), "");
    EXPECT_EQ (written->getChildByName ("pluginParameters")->getStringAttribute ("poly"), "8");

    const auto before = file.getLastModificationTime();
    // Moving the time back by ten seconds makes a write visible even where the file system stores
    // times coarsely.
    file.setLastModificationTime (before - juce::RelativeTime::seconds (10));
    // The file has no rating, which already reads as 0, so this sets the value the entry has.
    preset->setRating (0);
    EXPECT_EQ (file.getLastModificationTime(), before - juce::RelativeTime::seconds (10)) << "an unchanged rating writes nothing";
}

TEST_F (OnePresetTest, AStarOnAnOlderEntryKeepsTheNewerSaveOfItsFile)
{
    const auto file = writeCurrentLayoutPreset (root.file ("User/B/p.SndPr"), {}, { { "outGain", "-6" } });
    const auto preset = read (file);
    preset->setAuthor ("Ann"); // the entry now holds the whole document

    writeCurrentLayoutPreset (file, { { "author", "Ann" } }, { { "outGain", "-12" } }); // saved again meanwhile
    // The entry still holds the document with an outGain of -6. Writing that one out would undo
    // the newer save, so the star has to go into what the file holds now.
    preset->setRating (4);

    const auto written = pyx::presets::readWholeDocument (file);
    EXPECT_EQ (written->getChildByName ("pluginParameters")->getStringAttribute ("outGain"), "-12");
    EXPECT_EQ (written->getStringAttribute ("rating"), "4");
}
