/*
 * Fills a tag editor from three scanned presets and checks both directions: a preset lights the
 * rows of its values, and clicks change the values read back through getSelectedValues and
 * applyTo. Row 0 of a column is "None", so a value at index n sits in row n + 1. In SetUp, refresh
 * follows the scan so that the columns list the scanned values.
 */
#include "presets/browser/PresetTagEditTableComponent.h"

#include "support/MessageLoop.h"
#include "support/PresetBarRig.h"

#include <gtest/gtest.h>

namespace
{
class PresetTagEditTableComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.addPreset ("Factory/F/One.SndPr", { { "categories", "Lead" }, { "genres", "Pop;Rock;Jazz;Soul" } });
        rig.addPreset ("Factory/F/Two.SndPr", { { "categories", "Pad" }, { "genres", "Rock;Soul" }, { "author", "Ann" } });
        rig.addPreset ("Factory/F/Three.SndPr", { { "categories", "Bass" }, { "genres", "Jazz" } });
        ASSERT_TRUE (rig.rescan (3));
        editor.refresh();
    }

    pyx::test::PresetBarRig rig;
    PresetTagEditTableComponent editor { *rig.processor->presetsList, { "Genres", "Categories", "Author" }, 143, 27 };
    // Taken before SetUp calls refresh and used after it, so refresh must keep the column objects
    // alive.
    OnePresetTagEditColumn& genres = *editor.findColumn ("Genres");
};
} // namespace

TEST_F (PresetTagEditTableComponentTest, APresetsValuesSelectTheirRowsInLibraryOrder)
{
    // The order in which One lists them, not the alphabet, which would begin with Jazz.
    ASSERT_EQ (genres.getValues(), juce::StringArray ({ "Pop", "Rock", "Jazz", "Soul" }));

    editor.setPreset (rig.entryNamed ("Two").get());
    EXPECT_TRUE (genres.getListBox().isRowSelected (2));
    EXPECT_TRUE (genres.getListBox().isRowSelected (4));
    // Rock and Soul are at index 1 and 3, hence rows 2 and 4; a count of 2 also rules out "None".
    EXPECT_EQ (genres.getListBox().getNumSelectedRows(), 2);
    EXPECT_EQ (editor.getSelectedValues ("Author"), juce::StringArray ("Ann"));

    editor.setPreset (nullptr);
    EXPECT_TRUE (genres.getListBox().isRowSelected (0)) << "None";
}

TEST_F (PresetTagEditTableComponentTest, ClicksToggleValuesAndSingleValueColumnsHoldOne)
{
    editor.setPreset (rig.entryNamed ("Three").get());
    genres.clickRow (3); // the only genre, Jazz, off again
    EXPECT_TRUE (editor.getSelectedValues ("Genres").isEmpty());
    EXPECT_TRUE (editor.applyTo ({}).genres.joinIntoString (";").isEmpty());
    EXPECT_TRUE (genres.getListBox().isRowSelected (0));

    auto& categories = *editor.findColumn ("Categories");
    // Each click replaces the choice before it: Bass gives way to Pad, then Pad to Lead.
    categories.clickRow (1 + categories.getValues().indexOf ("Pad"));
    categories.clickRow (1 + categories.getValues().indexOf ("Lead"));
    EXPECT_EQ (editor.getSelectedValues ("Categories"), juce::StringArray ("Lead"));
    EXPECT_EQ (categories.getListBox().getNumSelectedRows(), 1);
}

// A column lit far down its list shows that row, whether the preset comes
// before or after the column is laid out; a preset without values shows
// "None" again.
TEST_F (PresetTagEditTableComponentTest, TheFirstLitRowIsScrolledIntoView)
{
    const auto rowShows = [this] (int row)
    {
        auto& list = genres.getListBox();
        const auto view = list.getViewport()->getViewArea();
        const auto y = row * list.getRowHeight();
        return y >= view.getY() && y + list.getRowHeight() <= view.getBottom();
    };
    const auto showsThreeRows = [this] { editor.setBounds (0, 0, 500, 20 + 3 * 22); };
    const auto jazz = 1 + genres.getValues().indexOf ("Jazz");
    // Rows 0 to 2 fit without scrolling, so Jazz has to be in row 3 or below for the checks to
    // mean anything. This also catches a missing Jazz, where 1 + -1 would give row 0.
    ASSERT_GE (jazz, 3);

    showsThreeRows();
    editor.setPreset (rig.entryNamed ("Three").get());
    EXPECT_TRUE (rowShows (jazz)) << "laid out first";

    editor.setPreset (nullptr);
    EXPECT_TRUE (rowShows (0)) << "None";

    editor.setBounds ({});
    editor.setPreset (rig.entryNamed ("Three").get());
    showsThreeRows();
    EXPECT_TRUE (rowShows (jazz)) << "laid out after";
}
