/*
 * Builds small folder trees on disk, scans them with PresetFileMenu and compares the menu, the
 * paths and the ids that come out. An item's id is its place in the scan order counted from 1, and
 * 0 stands for no preset, so getFile and findId must undo each other within that range. A second
 * scan of the same object shows what survives when the folder is gone.
 */
#include "ui/notes/PresetFileMenu.h"

#include <gtest/gtest.h>

namespace
{
// Creates the parent folders too, so a relative path such as "Jazz/minor.xml" is enough to build a
// subfolder.
juce::File makeFile (const juce::File& folder, const juce::String& relativePath)
{
    const auto file = folder.getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<Preset/>");
    return file;
}

juce::StringArray itemTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    // The iterator descends into submenus; the entries that merely open one are left out, so the
    // texts hold presets alone, as in "3:MINOR".
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().subMenu == nullptr)
            texts.add (juce::String (it.getItem().itemID) + ":" + it.getItem().text);

    return texts;
}

struct PresetFileMenuTest : public ::testing::Test
{
    juce::TemporaryFile tempFolder;
    juce::File root = tempFolder.getFile();

    // juce::TemporaryFile only picks a free name, so the folder has to be made here before a test
    // writes into it.
    void SetUp() override { root.createDirectory(); }
    // Passing false keeps the deletion from following symbolic links, which matters for the "loop"
    // link that points back at this folder.
    void TearDown() override { root.deleteRecursively (false); }
};

TEST_F (PresetFileMenuTest, ListsPresetsDepthFirstInNaturalOrderWithUpperCaseNames)
{
    makeFile (root, "chord10.xml");
    makeFile (root, "chord2.XML");
    makeFile (root, "Jazz/minor.xml");
    makeFile (root, "readme.txt");

    PresetFileMenu presets;
    presets.scan (root);

    EXPECT_EQ (itemTexts (presets.getMenu()).joinIntoString (" "), "1:CHORD2 2:CHORD10 3:MINOR");
    EXPECT_EQ (presets.getFile (3), root.getChildFile ("Jazz/minor.xml"));
    EXPECT_EQ (presets.findId (root.getChildFile ("chord10.xml").getFullPathName().toUpperCase()), 2);
    EXPECT_EQ (presets.findId (root.getChildFile ("gone.xml").getFullPathName()), 0);
    EXPECT_EQ (presets.findId (""), 0);
    EXPECT_EQ (presets.getFile (0), juce::File());
    EXPECT_EQ (presets.getFile (4), juce::File());
}

TEST_F (PresetFileMenuTest, SkipsSymbolicLinksAndStopsAtTheDepthLimit)
{
    makeFile (root, "a.xml");
    // Followed, "loop" would list a.xml again at each level, and "alias.xml" would add a second
    // item for the same file.
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("loop"), true));
    ASSERT_TRUE (root.getChildFile ("a.xml").createSymbolicLink (root.getChildFile ("alias.xml"), true));

    juce::String deep;
    for (int level = 1; level <= PresetFileMenu::maxDepth; ++level)
        deep += "level" + juce::String (level) + "/";
    // Without its last folder the path is seven levels deep, the deepest still listed; the file in
    // the eighth must not appear. The literal "level8/" relies on maxDepth being 8.
    makeFile (root, deep.replace ("level8/", "") + "deepest-shown.xml");
    makeFile (root, deep + "too-deep.xml");

    PresetFileMenu presets;
    presets.scan (root);

    EXPECT_EQ (itemTexts (presets.getMenu()).joinIntoString (" "), "1:A 2:DEEPEST-SHOWN");
}

TEST_F (PresetFileMenuTest, AMissingFolderKeepsTheList)
{
    makeFile (root, "a.xml");
    PresetFileMenu presets;
    presets.scan (root);
    presets.scan (root.getChildFile ("missing"));
    EXPECT_EQ (presets.getPaths().size(), 1);
}
} // namespace

// Every note editor's "Save as..." names its file by this one rule.
TEST_F (PresetFileMenuTest, ASavedNameEndsInXmlInSomeLetterCase)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Mine", "Mine.xml" }, { "Set.XML", "Set.XML" }, { "chords.txt", "chords.txt.xml" }, { "v1.2", "v1.2.xml" },
    };

    for (const auto& [typed, saved] : cases)
        EXPECT_EQ (PresetFileMenu::withXmlExtension (root.getChildFile (typed)), root.getChildFile (saved)) << typed;
}
