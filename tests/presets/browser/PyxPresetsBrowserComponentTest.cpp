/*
 * Exercises the preset browser page through a real processor and preset bar held by a rig. The
 * tests click chooser rows, header boxes, stars, tag columns and dialog buttons, then check the
 * library's filter, the filtered names, the stored state text and the preset files. The fixture
 * writes four presets and waits for their genres before a test body starts, so value lists and row
 * numbers are known. A choice in a column sets the library's filter, and the filtered list and the
 * dimming follow through the message loop, so those checks poll with runMessageLoopUntil. Edits
 * are judged by reading the files back: user presets are rewritten, factory ones must keep their
 * text.
 */
#include "presets/browser/PyxPresetsBrowserComponent.h"

#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"
#include "support/PluginInstance.h"
#include "support/PresetBarRig.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
// Four presets:  name   bank (folder)  category  genres
//                Alpha  User/Mine      Lead      Zed
//                Bravo  User/Mine      Pad       alpha;Pop
//                Cyan   Factory/F      Lead      Pop
//                Delta  Factory/F      Bass      alpha
class PyxPresetsBrowserComponentTest : public ::testing::Test
{
protected:
    // The presets have to be on disk before rescan. The number given to rescan matches the presets
    // then present: four here, five where a test adds a new file, and four again where a test
    // writes over existing ones. A failed ASSERT in SetUp keeps the test body from running, so no
    // test works on a half-filled list.
    void SetUp() override
    {
        rig.addPreset ("User/Mine/Alpha.SndPr", { { "categories", "Lead" }, { "genres", "Zed" }, { "rating", "0" } });
        rig.addPreset ("User/Mine/Bravo.SndPr", { { "categories", "Pad" }, { "genres", "alpha;Pop" } });
        rig.addPreset ("Factory/F/Cyan.SndPr", { { "categories", "Lead" }, { "genres", "Pop" }, { "rating", "2" } });
        rig.addPreset ("Factory/F/Delta.SndPr", { { "categories", "Bass" }, { "genres", "alpha" } });
        ASSERT_TRUE (rig.rescan (4));
        // The column is filled through the message loop, so the scan alone is not enough. Four
        // presets give three values, as "alpha;Pop" is split and repeated values are listed once:
        // Pop, Zed and alpha. Without the wait a clickRow could meet an empty list.
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return genres().getValues().size() == 3; }));
    }

    // Looks the column up at each call, because the list shown in a column changes when another
    // kind is chosen for it. A column can also show nothing, and getShownColumn then returns null,
    // so call this for a column known to be filled.
    OneChooserList& chooser (int column) { return *browser.presetChooser.getShownColumn (column); }
    // Holds while column 1 shows Genres, as it does by default. A test that moves the kinds has to
    // go through chooser with the new column number instead.
    OneChooserList& genres() { return chooser (1); }

    // Keeps the library's filtered order, so a comparison checks the sort as well as the filter,
    // and an index in this list serves as a row number of the preset table.
    juce::StringArray filteredNames() const
    {
        juce::StringArray names;

        for (auto* preset : library.getFilteredPresets())
            names.add (preset->name);

        return names;
    }

    // Must stay the first member: the two references below are bound from it, and members are
    // initialised in the order they are declared.
    pyx::test::PresetBarRig rig;
    PyxPresetsBrowserComponent& browser = rig.bar->browser;
    PresetsList& library = *rig.processor->presetsList;
};
} // namespace

// The values differ in case on purpose. Sorting as written puts capitals before small letters,
// giving Pop, Zed, alpha, where an order that ignores case would give alpha, Pop, Zed.
TEST_F (PyxPresetsBrowserComponentTest, TheDefaultColumnsStartAtAllAndSortValuesAsWritten)
{
    juce::StringArray columns;

    for (int i = 0; i < PresetChooserTableComponent::numColumns; ++i)
        columns.add (chooser (i).getColumnName());

    EXPECT_EQ (columns, juce::StringArray ({ "Categories", "Genres", "SubCategories", "Bank" }));
    EXPECT_EQ (genres().getValues(), juce::StringArray ({ "Pop", "Zed", "alpha" }));
    EXPECT_TRUE (genres().getListBox().isRowSelected (0)) << "All";
}

// Row 0 is All and value i stands in row i + 1, so with Pop, Zed, alpha the rows are 1, 2 and 3.
// The second argument of clickRow is the ctrl key: false replaces the selection, true adds the
// value or takes it away.
TEST_F (PyxPresetsBrowserComponentTest, CtrlClicksCombineValuesAndDeselectingTheLastGivesAll)
{
    genres().clickRow (2, false); // Zed
    genres().clickRow (1, true);  // + Pop
    EXPECT_EQ (genres().getSelectedValues().joinIntoString (";"), "Pop;Zed") << "in the column's order";
    // Values within one column widen the result: Zed brings Alpha, Pop brings Bravo and Cyan.
    // Delta has alpha alone and stays out.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames().size() == 3; }));
    EXPECT_EQ (filteredNames(), juce::StringArray ({ "Alpha", "Bravo", "Cyan" }));

    genres().clickRow (3, false); // alpha alone
    // The + 1 steps over the All row. A name that is not listed would give indexOf -1 and so row
    // 0, which is All, not a failure.
    const auto leadRow = 1 + chooser (0).getValues().indexOf ("Lead");
    // With alpha alone Bravo and Delta remain, whose categories are Pad and Bass, so Lead has no
    // preset left and is dimmed. Both results are polled together, since neither is promised at
    // the moment of the click.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames().size() == 2 && chooser (0).isRowDimmed (leadRow); }))
        << "no alpha preset is a lead";
    EXPECT_FALSE (chooser (0).isRowDimmed (1 + chooser (0).getValues().indexOf ("Pad")));

    // A ctrl-click on the one selected value leaves an empty selection, which means no filter: All
    // lights up and the four presets return.
    genres().clickRow (3, true);
    EXPECT_TRUE (genres().getSelectedValues().isEmpty());
    EXPECT_TRUE (genres().getListBox().isRowSelected (0));
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames().size() == 4; }));
}

// "ELT" is found inside "Delta", so the search ignores case and need not match from the start of
// the name.
TEST_F (PyxPresetsBrowserComponentTest, TheSearchNarrowsTheTable)
{
    // The second argument makes the editor announce the change; without it the text would change
    // and no search would start.
    browser.searchTextEditor.setText ("ELT", true);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames() == juce::StringArray ({ "Delta" }); }));
    EXPECT_EQ (browser.presetListComponent.getTable().getNumRows(), 1);
}

// Kinds are stored as numbers in "type" and selections by value, so a list whose rows have moved
// still restores the right ones. The default columns show three of the numbers: 2 is Genres, 3 is
// SubCategories and 0 is Bank. Column0 is stored without a type.
TEST_F (PyxPresetsBrowserComponentTest, TheStoredStateIsItsSingleLineFormAndAnInvalidOneGivesTheDefaults)
{
    genres().clickRow (1, false);
    genres().clickRow (3, true);
    // Passing false sorts backwards, which is stored as isSortedForwards="0" beside the id of the
    // rating column, 1.
    browser.presetListComponent.getTable().getHeader().setSortColumnId (PresetListComponent::ratingColumn, false);

    // Without these options JUCE writes an XML header and line breaks, and the text could not be
    // compared with the one-line form.
    const auto stored = browser.makeState()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_EQ (stored, "<editorState><chooserState><Column0/><Column1 type=\"2\" selectedRows=\"Pop;alpha\"/>"
                       "<Column2 type=\"3\"/><Column3 type=\"0\"/></chooserState>"
                       "<presetListState sortColumnId=\"1\" isSortedForwards=\"0\"/></editorState>");

    // A null state gives the defaults. Clearing the genres here also makes the next step
    // meaningful: the selection has to come from the text that is read back, not from what was
    // still selected.
    browser.restoreState (nullptr);
    EXPECT_TRUE (genres().getSelectedValues().isEmpty());

    const auto reread = juce::parseXML (stored);
    browser.restoreState (reread.get());
    EXPECT_EQ (browser.makeState()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), stored);

    struct Case { const char* text; const char* columns; };
    // The expected text is the column names, then the header texts, for columns 1 to 3. In the
    // second case kind 9 does not exist, so column 1 is empty; column 2 takes kind 4, Author;
    // column 3 asks for 4 again and stays empty. Joined, that is "|Author|", with nothing on
    // either side.
    const Case cases[] = {
        { "<editorState><somethingElse/></editorState>", "Genres|SubCategories|Bank / GENRE|SUB CATEGORY|BANK" },
        // An unknown kind, and a kind an earlier column shows, leave a column empty.
        { "<editorState><chooserState><Column0/><Column1 type=\"9\"/><Column2 type=\"4\"/><Column3 type=\"4\"/>"
          "</chooserState></editorState>", "|Author| / |AUTHOR|" },
    };

    for (const auto& c : cases)
    {
        const auto state = juce::parseXML (c.text);
        browser.restoreState (state.get());
        juce::StringArray columns, headers;

        for (int i = 1; i < PresetChooserTableComponent::numColumns; ++i)
        {
            // Taken as a pointer and tested, not through chooser, because the second case leaves
            // two columns showing nothing.
            const auto* shown = browser.presetChooser.getShownColumn (i);
            columns.add (shown != nullptr ? shown->getColumnName() : "");
            // Column 0 has no box in this array, so the box of column i is at i - 1.
            headers.add (browser.selectableColumnComboBoxes[(size_t) i - 1].getText());
        }

        EXPECT_EQ (columns.joinIntoString ("|") + " / " + headers.joinIntoString ("|"), c.columns) << c.text;
        // The round trip above left Pop and alpha selected. Neither case selects a genre, so the
        // restore has to clear the library's filter too, not just the lists.
        EXPECT_TRUE (library.getFilter().selectedGenres.isEmpty()) << c.text;
    }
}

TEST_F (PyxPresetsBrowserComponentTest, StarClicksFollowTheRatingRulesAndShippedPresetsAreRefused)
{
    // The arguments are the x of the click and the width of the component. An x that hits no star
    // gives 0, even between the first star and the fifth, as 18 does.
    EXPECT_EQ (RatingStarsComponent::starAt (6, 80), 1);
    EXPECT_EQ (RatingStarsComponent::starAt (58, 80), 5);
    EXPECT_EQ (RatingStarsComponent::starAt (18, 80), 0);

    struct Case { int rating, star, expected; };
    // Clicking a star sets the rating to its number, unless that is already the rating, which then
    // drops by one. So 3 with star 1 gives 1, while 1 with star 1 gives 0, the way to clear a
    // rating.
    for (const auto c : { Case { 0, 3, 3 }, Case { 3, 3, 2 }, Case { 3, 1, 1 }, Case { 1, 1, 0 }, Case { 2, 5, 5 } })
        EXPECT_EQ (PresetListComponent::ratingAfterClick (c.rating, c.star), c.expected) << c.rating << " star " << c.star;

    int refusals = 0;
    // Counts the refusals in place of the browser's own answer. It refers to a local, so it is
    // good for this test body alone.
    browser.presetListComponent.refuseEdit = [&] (const OnePreset&) { ++refusals; };
    // Looked up afresh at each click, so the row stays right if an edit changes the order of the
    // list.
    const auto rowOf = [&] (const juce::String& name) { return filteredNames().indexOf (name); };
    // These entries are held across the clicks. The new rating shows up through them, so the edit
    // changes the library's own entry and does not replace it.
    const auto alpha = rig.entryNamed ("Alpha");
    const auto cyan = rig.entryNamed ("Cyan");

    browser.presetListComponent.clickStar (rowOf ("Alpha"), 3);
    EXPECT_EQ (alpha->rating, 3);
    // Read straight after the click with no wait: a rating has to be in the file when clickStar
    // returns. The removal of a tag, tested further down, is written later on another thread.
    EXPECT_TRUE (alpha->file.loadFileAsString().contains ("rating=\"3\""));

    // The whole text is kept, not just the rating, so any rewriting that alters the file would
    // show.
    const auto cyanText = cyan->file.loadFileAsString();
    browser.presetListComponent.clickStar (rowOf ("Cyan"), 4);
    EXPECT_EQ (refusals, 1);
    EXPECT_EQ (cyan->rating, 2);
    EXPECT_EQ (cyan->file.loadFileAsString(), cyanText) << "a factory file is never rewritten";

    browser.presetListComponent.clickStar (rowOf ("Alpha"), 3);
    EXPECT_EQ (alpha->rating, 2) << "the highest lit star again lowers by one";

    // Dating the file back makes a write visible, as saving would move the time to the present.
    // Months count from 0 in juce::Time, so this is January 2001. The rating is already 2, so
    // setting 2 must leave the file alone.
    alpha->file.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0));
    alpha->setRating (2);
    EXPECT_EQ (alpha->file.getLastModificationTime().getYear(), 2001) << "an unchanged rating is not written";
}

// A click on a row's stars is the rating cell's: it rates that row's preset
// and neither selects nor loads it.
TEST_F (PyxPresetsBrowserComponentTest, AClickOnTheStarsRatesWithoutLoadingTheRow)
{
    auto& table = browser.presetListComponent.getTable();
    // A table makes cell components for the rows on screen only. Without a size and updateContent,
    // getCellComponent would return null for the row.
    browser.presetListComponent.setBounds (0, 0, 600, 300);
    table.updateContent();
    // Taken before the click, so the test shows that the current preset stays the same, whichever
    // it is.
    const auto current = library.getCurrentPreset();
    const auto row = filteredNames().indexOf ("Alpha");

    // getCellComponent returns a plain component, so the cast also checks that the rating column
    // really holds the stars.
    auto* stars = dynamic_cast<RatingStarsComponent*> (table.getCellComponent (PresetListComponent::ratingColumn, row));
    ASSERT_NE (stars, nullptr);
    // The synthetic click below is aimed at the stars themselves. This check covers a real one: a
    // component that does not intercept clicks would let it through to the row, which would be
    // selected.
    bool takesClicks = false, childrenTakeClicks = false;
    stars->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    ASSERT_TRUE (takesClicks) << "the row never sees the click";
    // The middle of the five stars is the third. Alpha starts at 0, so the rating becomes 3.
    pyx::test::click (*stars, { (float) stars->getWidth() * 0.5f, (float) stars->getHeight() * 0.5f }); // star 3

    EXPECT_EQ (rig.entryNamed ("Alpha")->rating, 3);
    EXPECT_EQ (library.getCurrentPreset(), current);
    EXPECT_FALSE (table.isRowSelected (row));
}

TEST_F (PyxPresetsBrowserComponentTest, EnterOnARowLoadsItAndClosesThePage)
{
    // triggerClick posts its click to the message loop, so the page is not open yet when it
    // returns.
    rig.bar->presetComboBox.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return browser.isVisible(); }));

    auto& table = browser.presetListComponent.getTable();
    table.selectRow (filteredNames().indexOf ("Bravo"));
    EXPECT_TRUE (table.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));

    // The page closes within the key press, while the load is waited for: hiding it must not
    // depend on the preset having arrived.
    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (rig.waitForCurrentFile (rig.entryNamed ("Bravo")->file));
}

// The state lives under one settings key that every instance reads when its
// bar is built and again when the settings announce a change.
TEST_F (PyxPresetsBrowserComponentTest, TheBrowserStateIsSharedThroughTheGlobalSettings)
{
    auto& settings = rig.processor->settings;
    // Reads the settings at each call, so a poll sees what has been written since the last one.
    const auto stored = [&] { return settings.getValue (PyxPresetBarComponent::browserStateKey); };
    const auto singleLine = juce::XmlElement::TextFormat().singleLine().withoutHeader();

    genres().clickRow (1 + genres().getValues().indexOf ("Zed"), false);
    // The click is stored through the message loop, not at once, so reading the settings right
    // here would be too early.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return stored().contains ("selectedRows=\"Zed\""); }));
    EXPECT_EQ (stored(), browser.makeState()->toString (singleLine));

    browser.presetListComponent.getTable().getHeader().setSortColumnId (PresetListComponent::ratingColumn, true);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return stored().contains ("sortColumnId=\"1\""); }))
        << "a sort click is stored too, whether or not it changed the order";

    // An unchanged state is not written again: an equivalent text stays as it is.
    const auto spaced = stored().replace ("><", "> <");
    // The added blanks leave the parsed state the same but the text different, so a needless write
    // would show by removing them. The pair is set directly, not with setValue, so that the change
    // itself does not go out as an announcement.
    settings.getAllProperties().set (PyxPresetBarComponent::browserStateKey, spaced);
    // Asks for a store by hand. That nothing happens cannot be polled for, so the loop runs for a
    // fixed time in which a write could take place.
    browser.sendChangeMessage();
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (stored(), spaced);

    // A second instance opens with it, and what it stores reaches the first
    // with the next announced settings change.
    auto other = pyx::test::makeProcessor();
    // The second bar refers to this component and to the other processor, so both are declared
    // before it and outlive it.
    juce::Component otherEditor;
    auto otherBar = std::make_unique<PyxPresetBarComponent> (*other, otherEditor);
    const auto otherGenres = [&] { return otherBar->browser.presetChooser.getShownColumn (1); };
    // The new processor has to scan its own library first. Until Zed is listed there the restored
    // selection waits, and the filter stays without it.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return other->presetsList->getFilter().selectedGenres == juce::StringArray ("Zed"); }))
        << "selected once its library lists the value";
    EXPECT_EQ (otherGenres()->getSelectedValues(), juce::StringArray ("Zed"));

    otherGenres()->clickRow (1 + otherGenres()->getValues().indexOf ("Pop"), false);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return stored().contains ("selectedRows=\"Pop\""); }));
    // Gives the first browser time to follow if storing had been announced; it must still show
    // Zed.
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (genres().getSelectedValues(), juce::StringArray ("Zed")) << "storing announces nothing";

    // The key has nothing to do with the browser: any announced change makes the first instance
    // read the stored state again and take over Pop.
    settings.setValue ("someOtherSetting", 1);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return genres().getSelectedValues() == juce::StringArray ("Pop"); }));
    EXPECT_EQ (library.getFilter().selectedGenres, juce::StringArray ("Pop"));
    settings.removeValue ("someOtherSetting");
    otherBar.reset();
}

// A restored selection for a column that lists no values yet waits for them.
TEST_F (PyxPresetsBrowserComponentTest, ASelectionForAnEmptyColumnIsAppliedWhenItsValuesArrive)
{
    // Kind 1 is UserTags. None of the four presets carries one, so the column lists nothing and
    // "warm" cannot be selected yet.
    const auto state = juce::parseXML ("<editorState><chooserState><Column0/><Column1 type=\"2\"/><Column2 type=\"3\"/>"
                                       "<Column3 type=\"1\" selectedRows=\"warm\"/></chooserState></editorState>");
    browser.restoreState (state.get());
    auto& userTags = chooser (3);
    ASSERT_EQ (userTags.getColumnName(), "UserTags");
    EXPECT_EQ (userTags.getPendingSelection(), juce::StringArray ("warm"));
    // A waiting value must not filter. No preset has "warm" yet, so filtering by it would empty
    // the table.
    EXPECT_TRUE (library.getFilter().selectedUserTags.isEmpty());
    EXPECT_TRUE (browser.makeState()->toString().contains ("selectedRows=\"warm\"")) << "the state keeps what waits";

    // Brings two tags to the empty column, so the test shows that the waiting value is picked by
    // name: "cold" comes first in the list but is not selected.
    rig.addPreset ("User/Mine/Echo.SndPr", { { "categories", "Lead" }, { "userTags", "cold;warm" } });
    ASSERT_TRUE (rig.rescan (5));
    EXPECT_EQ (userTags.getSelectedValues(), juce::StringArray ("warm"));
    EXPECT_TRUE (userTags.getPendingSelection().isEmpty());
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames() == juce::StringArray ("Echo"); }));
}

TEST_F (PyxPresetsBrowserComponentTest, RefreshRescansAndKeepsTheSelectionsAndTheSort)
{
    // Pop leaves Bravo and Cyan, and the backwards sort by name turns them into Cyan, Bravo. Two
    // settings that differ from the defaults are needed to show that the refresh keeps both.
    genres().clickRow (1 + genres().getValues().indexOf ("Pop"), false);
    browser.presetListComponent.getTable().getHeader().setSortColumnId (PresetListComponent::nameColumn, false);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames() == juce::StringArray ({ "Cyan", "Bravo" }); }));

    rig.addPreset ("User/Mine/Echo.SndPr", { { "categories", "Keys" }, { "genres", "Pop;Funk" } });
    // Read before the click, as any different number afterwards means that the library has been
    // scanned again. Adding the file alone does not make the library look at it.
    const auto generation = library.getGeneration();
    browser.refreshButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return library.getGeneration() != generation; }));

    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames() == juce::StringArray ({ "Echo", "Cyan", "Bravo" }); }));
    // Funk sorts before Pop, so Pop moves from row 1 to row 2. The selection below is still Pop,
    // which shows that it is kept by value and not by row.
    EXPECT_EQ (genres().getValues(), juce::StringArray ({ "Funk", "Pop", "Zed", "alpha" }));
    EXPECT_EQ (genres().getSelectedValues(), juce::StringArray ("Pop"));
    EXPECT_TRUE (chooser (0).getValues().contains ("Keys"));
    EXPECT_EQ (browser.presetListComponent.getTable().getHeader().getSortColumnId(), PresetListComponent::nameColumn);
    EXPECT_FALSE (browser.presetListComponent.getTable().getHeader().isSortedForwards());
}

// Arrow keys choose as a click does; a value no preset passing the other
// columns has is dimmed, also when none passes them; an empty value is a row.
TEST_F (PyxPresetsBrowserComponentTest, ArrowKeysChooseAndDimmingFollowsTheOtherColumns)
{
    auto& list = genres().getListBox();
    // The list starts on All, so the first press goes to row 1, Pop, and the second replaces it
    // with Zed. The filter is read at once, with no loop in between.
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (library.getFilter().selectedGenres, juce::StringArray ("Pop"));
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (library.getFilter().selectedGenres, juce::StringArray ("Zed"));
    EXPECT_FALSE (list.isRowSelected (0));
    EXPECT_TRUE (list.keyPressed (juce::KeyPress (juce::KeyPress::homeKey)));
    EXPECT_TRUE (library.getFilter().selectedGenres.isEmpty()) << "All";

    // Starts at row 1, as All is not a value and is left out of the question.
    const auto allGenresDimmed = [&]
    {
        for (int row = 1; row <= genres().getValues().size(); ++row)
            if (! genres().isRowDimmed (row))
                return false;

        return true;
    };

    // Nothing is chosen in the other columns yet, so the first genre has presets and is not
    // dimmed.
    EXPECT_FALSE (genres().isRowDimmed (1));
    // Pad leaves Bravo, whose bank is "Mine"; bank "F" holds Cyan and Delta. Together they leave
    // no preset, so the genre column has nothing to light.
    chooser (0).clickRow (1 + chooser (0).getValues().indexOf ("Pad"), false); // only Bravo, a user preset
    auto& banks = chooser (3);
    banks.clickRow (1 + banks.getValues().indexOf ("F"), false);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil (allGenresDimmed)) << "no preset passes category and bank";

    // Back to All banks leaves Bravo again, with alpha and Pop. Zed belongs to Alpha, a Lead, so
    // it stays dimmed.
    banks.clickRow (0, false);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! genres().isRowDimmed (1 + genres().getValues().indexOf ("Pop")); }));
    EXPECT_TRUE (genres().isRowDimmed (1 + genres().getValues().indexOf ("Zed")));

    // A file outside any folder has an empty bank. It is given the category Pad because Pad is
    // still chosen and would otherwise hide it.
    rig.addPreset ("Loose.SndPr", { { "categories", "Pad" } });
    ASSERT_TRUE (rig.rescan (5));
    ASSERT_EQ (banks.getValues()[0], "") << "the empty bank sorts first";
    // Row 1 is the empty value, not All: choosing it filters by an empty bank, so Bravo, which is
    // also a Pad, drops out.
    banks.clickRow (1, false);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames() == juce::StringArray ("Loose"); }));
}

TEST_F (PyxPresetsBrowserComponentTest, ThePagesMacroKnobsAreTheProcessorsUnderTheirOwnNames)
{
    auto& macros = browser.macrosComponent;
    EXPECT_EQ (macros.getName(), "PresetBrowserMacrosComp");
    EXPECT_TRUE (macros.isVisible());

    // Knobs count from 0 and their names from 1, so knob 0 is "PresetBrowserMacroKnob1". The last
    // check compares pointers: the page works on the processor's own parameters, not on copies of
    // their values.
    for (int i = 0; i < MacroManager::numMacros; ++i)
    {
        EXPECT_EQ (macros.getKnob (i).getName(), "PresetBrowserMacroKnob" + juce::String (i + 1));
        EXPECT_EQ (macros.getNameLabel (i).getName(), "PresetBrowserMacroNameLabel" + juce::String (i + 1));
        EXPECT_EQ (macros.getKnob (i).getParameter(), rig.processor->macros[(size_t) i]);
    }
}

TEST_F (PyxPresetsBrowserComponentTest, TagEditsWriteUserFilesAndRefuseShippedOnes)
{
    int refusals = 0;
    browser.presetListComponent.refuseEdit = [&] (const OnePreset&) { ++refusals; };
    browser.setTagEditMode (true);
    auto& genreColumn = *browser.tagEditor.findColumn ("Genres");

    // An edit goes to the current preset, so it is set before the row is clicked and the column
    // then stands at Alpha's tag, Zed.
    library.setCurrentPreset (rig.entryNamed ("Alpha"));
    genreColumn.clickRow (1 + genreColumn.getValues().indexOf ("Pop"));
    browser.applyTagEdit ("Genres", genreColumn.getSelectedValues());
    // The click adds Pop to Zed. In the file the new tag follows the one it had, although the
    // column itself lists Pop before Zed.
    EXPECT_TRUE (rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("genres=\"Zed;Pop\""));

    const auto cyan = rig.entryNamed ("Cyan");
    const auto cyanText = cyan->file.loadFileAsString();
    library.setCurrentPreset (cyan);
    // The click marks Zed beside Cyan's own Pop in the column. The edit is then refused, so the
    // column has to go back to Pop alone.
    genreColumn.clickRow (1 + genreColumn.getValues().indexOf ("Zed"));
    browser.applyTagEdit ("Genres", genreColumn.getSelectedValues());
    EXPECT_EQ (refusals, 1);
    EXPECT_EQ (cyan->file.loadFileAsString(), cyanText);
    EXPECT_EQ (genreColumn.getSelectedValues(), juce::StringArray ("Pop")) << "the editor shows the file as it is";
}

TEST_F (PyxPresetsBrowserComponentTest, ANewUserTagJoinsTheLibraryOnlyWithOk)
{
    auto& dialog = browser.addUserTagComp;
    browser.userTagPlusButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.isVisible(); }));
    // With no name typed there is nothing to add, so OK stays disabled until the text arrives.
    EXPECT_FALSE (dialog.addUserTagOkButton.isEnabled());

    dialog.addTagNameEditor.setText ("dusty", true);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.addUserTagOkButton.isEnabled(); }));
    dialog.addUserTagCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.isVisible(); }));
    EXPECT_FALSE (library.getAllValues ("UserTags").contains ("dusty"));

    // The same name goes through the dialog again, so the difference in the library comes from the
    // button alone.
    browser.userTagPlusButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.isVisible(); }));
    dialog.addTagNameEditor.setText ("dusty", true);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.addUserTagOkButton.isEnabled(); }));
    dialog.addUserTagOkButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.isVisible(); }));
    // No preset carries "dusty". The library lists it all the same, which lets the user give it to
    // a preset in the tag editor.
    EXPECT_TRUE (library.getAllValues ("UserTags").contains ("dusty"));
    EXPECT_TRUE (browser.tagEditor.findColumn ("UserTags")->getValues().contains ("dusty"));
}

TEST_F (PyxPresetsBrowserComponentTest, AColumnsHeaderChoosesItsKindAndSwapsWithTheColumnThatShowedIt)
{
    // Joins the names of the lists and the texts of their headers, so a swap that moved one but
    // not the other would fail.
    const auto shown = [&]
    {
        juce::StringArray columns, headers;

        for (int i = 1; i < PresetChooserTableComponent::numColumns; ++i)
        {
            columns.add (chooser (i).getColumnName());
            headers.add (browser.selectableColumnComboBoxes[(size_t) i - 1].getText());
        }

        return columns.joinIntoString ("|") + " / " + headers.joinIntoString ("|");
    };

    auto& bank = chooser (3);
    // Chosen so that the bank column has a filter to lose when the first case below replaces it.
    bank.clickRow (1 + bank.getValues().indexOf ("F"), false);
    ASSERT_EQ (library.getFilter().selectedBanks, juce::StringArray ("F"));

    struct Case { int column, kind; const char* expected; };
    // The cases run one after another, each from the columns the last one left. In the fourth,
    // column 2 shows Genres and asks for kind 4, which column 3 shows, so Author comes to column 2
    // and Genres goes to column 3.
    const Case cases[] = {
        { 3, 4, "Genres|SubCategories|Author / GENRE|SUB CATEGORY|AUTHOR" },     // a kind no column showed
        { 1, 3, "SubCategories|Genres|Author / SUB CATEGORY|GENRE|AUTHOR" },     // swapped with column 2
        { 2, 2, "SubCategories|Genres|Author / SUB CATEGORY|GENRE|AUTHOR" },     // the kind it shows: no change
        { 2, 4, "SubCategories|Author|Genres / SUB CATEGORY|AUTHOR|GENRE" },
    };

    for (const auto& c : cases)
    {
        // Through the header, as the user chooses it.
        browser.selectableColumnComboBoxes[(size_t) c.column - 1].setSelectedItemIndex (c.kind, juce::sendNotificationSync);
        EXPECT_EQ (shown(), c.expected) << c.column << " -> " << c.kind;
    }

    EXPECT_TRUE (library.getFilter().selectedBanks.isEmpty()) << "the bank column left: no longer filtered";
    const auto state = browser.makeState();
    // The swaps are part of the stored state: after the last case column 3 shows Genres, kind 2,
    // where the default was Bank, kind 0.
    EXPECT_EQ (state->getChildByName ("chooserState")->getChildByName ("Column3")->getIntAttribute ("type"), 2);

    // A genre chosen in column 3 travels to the column its kind moves to only
    // by value: the author list that takes its place holds no such value.
    auto& genreColumn = chooser (3);
    genreColumn.clickRow (1 + genreColumn.getValues().indexOf ("Pop"), false);
    // Column 1 shows SubCategories and asks for Genres, which column 3 shows, so those two change
    // places and Author stays in column 2.
    browser.presetChooser.chooseColumnKind (1, 2);
    EXPECT_EQ (shown(), "Genres|Author|SubCategories / GENRE|AUTHOR|SUB CATEGORY");
    EXPECT_TRUE (chooser (1).getSelectedValues().isEmpty()) << "a moved kind starts from All";
    EXPECT_TRUE (library.getFilter().selectedGenres.isEmpty());
}

TEST_F (PyxPresetsBrowserComponentTest, TheLastTagColumnIsUserTagsOrAuthorForEditingAddingAndRemoving)
{
    browser.setTagEditMode (true);
    // Both lists exist whichever of them is shown; the box decides which one is visible.
    auto* userTags = browser.tagEditor.findColumn ("UserTags");
    auto* author = browser.tagEditor.findColumn ("Author");
    ASSERT_TRUE (userTags != nullptr && author != nullptr);
    EXPECT_TRUE (browser.editLastColCombobox.isVisible());
    EXPECT_TRUE (userTags->isVisible());
    EXPECT_FALSE (author->isVisible());
    EXPECT_EQ (browser.getUserTagColumn(), "UserTags");

    // Item 2 stands for Author. The synchronous notification runs the box's handler before
    // returning, so the checks that follow need no polling.
    browser.editLastColCombobox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (browser.getUserTagColumn(), "Author");
    EXPECT_FALSE (userTags->isVisible());
    EXPECT_TRUE (author->isVisible());
    EXPECT_EQ (author->getX(), userTags->getX()) << "in the same place";

    // A new value goes to the authors, and a click on it writes the user file.
    browser.userTagPlusButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return browser.addUserTagComp.isVisible(); }));
    browser.addUserTagComp.addTagNameEditor.setText ("Ann", true);
    browser.addUserTagComp.addUserTagOkButton.triggerClick();
    // The name dialog is the same one that adds user tags. The kind chosen in the box decides
    // which list the value joins.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return library.getAllValues ("Author").contains ("Ann"); }));
    EXPECT_FALSE (library.getAllValues ("UserTags").contains ("Ann"));

    library.setCurrentPreset (rig.entryNamed ("Alpha"));
    author->refresh();
    // The list has to hold Ann by now: for a missing value indexOf gives -1, and the click would
    // go to row 0.
    author->clickRow (1 + author->getValues().indexOf ("Ann"));
    browser.applyTagEdit ("Author", author->getSelectedValues());
    EXPECT_TRUE (rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("author=\"Ann\""));

    browser.setTagEditMode (false);
    EXPECT_FALSE (browser.editLastColCombobox.isVisible());
    EXPECT_TRUE (browser.selectableColumnComboBoxes[0].isVisible());
}

// Each mode shows its own controls, switched by its own button; the close
// button leaves tag-edit mode, so the page opens again to browse.
TEST_F (PyxPresetsBrowserComponentTest, EachModeShowsItsOwnControlsAndClosingThePageLeavesTagEditing)
{
    enum class Shown { browsing, editingTags, always };
    // Lists the controls with the mode that shows them, so one table checks both what must appear
    // and what must go.
    const std::pair<juce::Component*, Shown> controls[] = {
        { &browser.presetChooser, Shown::browsing },
        { &browser.selectableColumnComboBoxes[0], Shown::browsing },
        { &browser.selectableColumnComboBoxes[1], Shown::browsing },
        { &browser.selectableColumnComboBoxes[2], Shown::browsing },
        { &browser.comboboxBackgrounds[0], Shown::browsing },
        { &browser.comboboxBackgrounds[1], Shown::browsing },
        { &browser.comboboxBackgrounds[2], Shown::browsing },
        { &browser.editOpenButton, Shown::browsing },
        { &browser.tagEditor, Shown::editingTags },
        { &browser.subCategoryListLabel, Shown::editingTags },
        { &browser.genreListLabel, Shown::editingTags },
        { &browser.editLastColCombobox, Shown::editingTags },
        { &browser.userTagMinusButton, Shown::editingTags },
        { &browser.userTagPlusButton, Shown::editingTags },
        { &browser.editCloseButton, Shown::editingTags },
        { &browser.presetListComponent, Shown::always },
        { &browser.searchTextEditor, Shown::always },
        { &browser.refreshButton, Shown::always },
        { &browser.presetsBrowserCloseButton, Shown::always },
        { &browser.macrosComponent, Shown::always },
        { &browser.categoryListLabel, Shown::always },
    };
    const auto expectMode = [&] (bool editingTags, const char* when)
    {
        EXPECT_EQ (browser.isTagEditMode(), editingTags) << when;

        // A control that belongs to one mode is visible when the two comparisons agree. While
        // browsing, editingTags is false: a browsing control gives false == false, visible, and a
        // tag control gives true == false, hidden.
        for (const auto& [control, shown] : controls)
            EXPECT_EQ (control->isVisible(), shown == Shown::always || (shown == Shown::editingTags) == editingTags)
                << control->getName() << " " << when;
    };
    // The wait is on the outcome, because triggerClick returns before the button's handler has
    // run.
    const auto click = [] (juce::Button& button, std::function<bool()> done)
    {
        button.triggerClick();
        return pyx::test::runMessageLoopUntil (done);
    };

    rig.bar->presetComboBox.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return browser.isVisible(); }));
    expectMode (false, "when the page opens");

    ASSERT_TRUE (click (browser.editOpenButton, [&] { return browser.isTagEditMode(); }));
    expectMode (true, "after EDIT TAGS");
    ASSERT_TRUE (click (browser.editCloseButton, [&] { return ! browser.isTagEditMode(); }));
    expectMode (false, "after DONE");

    // Closes the page while tags are being edited, without DONE, so the mode has to be left by the
    // page's own close button.
    ASSERT_TRUE (click (browser.editOpenButton, [&] { return browser.isTagEditMode(); }));
    ASSERT_TRUE (click (browser.presetsBrowserCloseButton, [&] { return ! browser.isVisible(); }));
    rig.bar->presetComboBox.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return browser.isVisible(); }));
    expectMode (false, "when the page opens again after closing it while editing tags");
}

// Removal rewrites user presets only: a shipped preset keeps its file, the
// tag stays listed while it carries it, and the user is told.
TEST_F (PyxPresetsBrowserComponentTest, RemovingAUserTagRewritesUserPresetsOnlyAndSaysWhatShippedOnesKept)
{
    // Writing over three of the files leaves four presets, so the rescan still expects four.
    // "warm" is now on Alpha and on the factory preset Cyan, "dark" on the user presets Alpha and
    // Bravo.
    rig.addPreset ("User/Mine/Alpha.SndPr", { { "categories", "Lead" }, { "userTags", "warm;dark" } });
    rig.addPreset ("User/Mine/Bravo.SndPr", { { "categories", "Pad" }, { "userTags", "dark" } });
    rig.addPreset ("Factory/F/Cyan.SndPr", { { "categories", "Lead" }, { "userTags", "warm" } });
    ASSERT_TRUE (rig.rescan (4));
    browser.presetChooser.chooseColumnKind (3, 1); // a chooser column of user tags follows the removals too
    browser.setTagEditMode (true);

    std::vector<std::pair<juce::String, int>> told;
    // Records what the user would be told, the tag and how many presets kept it, so the test can
    // also show when nothing is said.
    browser.explainKeptTag = [&] (const juce::String& tag, int keptBy) { told.emplace_back (tag, keptBy); };
    const auto cyanText = rig.entryNamed ("Cyan")->file.loadFileAsString();
    const auto bravoText = rig.entryNamed ("Bravo")->file.loadFileAsString();

    // Flattens the menu to text: the heading by its name alone, the items as name=id. Ids start at
    // 1 because a popup menu reports 0 when it is dismissed.
    juce::StringArray menu;
    const auto removeMenu = browser.buildRemoveUserTagMenu();
    for (juce::PopupMenu::MenuItemIterator item (removeMenu); item.next();)
        menu.add (item.getItem().text + (item.getItem().isSectionHeader ? "" : "=" + juce::String (item.getItem().itemID)));

    const auto values = library.getAllValues ("UserTags");
    ASSERT_EQ (values.size(), 2);
    EXPECT_EQ (menu.joinIntoString ("|"), "--Remove User Tags--|" + values[0] + "=1|" + values[1] + "=2");
    // Worked out at each use, since a removal shortens the list and moves the ids.
    const auto itemOf = [&] (const juce::String& tag) { return 1 + library.getAllValues ("UserTags").indexOf (tag); };

    // Cancel removes nothing.
    browser.userTagToRemoveChosen (itemOf ("warm"));
    ASSERT_TRUE (browser.removeUserTagComp.isVisible());
    EXPECT_EQ (browser.removeUserTagComp.tagNameLabel.getText(), "\"warm\"");
    browser.removeUserTagComp.removeUserTagCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! browser.removeUserTagComp.isVisible(); }));
    // Cancel also forgets the tag that was asked about, so it does not linger as the one to
    // remove.
    EXPECT_TRUE (browser.userTagToRemove.isEmpty());
    EXPECT_TRUE (rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("warm"));

    // OK: the user file loses it, the factory file is left as it is.
    browser.userTagToRemoveChosen (itemOf ("warm"));
    browser.removeUserTagComp.removeUserTagOkButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! told.empty(); }));
    // The number counts the shipped presets that keep the tag, here Cyan alone.
    EXPECT_EQ (told.front(), std::make_pair (juce::String ("warm"), 1));
    EXPECT_EQ (rig.entryNamed ("Alpha")->userTags, juce::StringArray ("dark"));
    // The file is rewritten on the library's writer thread.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("warm"); }));
    // Compared only once Alpha's file is seen to have changed, so the writer thread has already
    // been at work on this removal.
    EXPECT_EQ (rig.entryNamed ("Cyan")->file.loadFileAsString(), cyanText);
    EXPECT_EQ (rig.entryNamed ("Cyan")->userTags, juce::StringArray ("warm"));
    EXPECT_EQ (rig.entryNamed ("Bravo")->file.loadFileAsString(), bravoText) << "a file without the tag is not written";
    EXPECT_TRUE (library.getAllValues ("UserTags").contains ("warm")) << "listed while the factory preset carries it";

    // A tag only user presets hold leaves the list, and nobody is told.
    browser.userTagToRemoveChosen (itemOf ("dark"));
    browser.removeUserTagComp.removeUserTagOkButton.triggerClick();
    // Alpha and Bravo were the only holders of "dark" and both are user presets, so no preset is
    // left to keep it in the list.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! library.getAllValues ("UserTags").contains ("dark"); }));
    EXPECT_EQ (told.size(), 1u);
    EXPECT_TRUE (rig.entryNamed ("Bravo")->userTags.isEmpty());
    EXPECT_EQ (chooser (3).getValues(), juce::StringArray ("warm"));
    EXPECT_EQ (browser.tagEditor.findColumn ("UserTags")->getValues(), juce::StringArray ("warm"));

    // A result from a list that has shrunk since the menu opened asks nothing.
    browser.userTagToRemoveChosen (5);
    // Only "warm" is left, so 1 is the one id that still names a tag. Id 5 lies past the end and
    // must open no question.
    EXPECT_FALSE (browser.removeUserTagComp.isVisible());
}

namespace
{
// A row as a list draws it, over black.
template <typename Paint>
juce::Image paintedRow (int width, int height, Paint&& paint)
{
    // An RGB image has no transparency, so the colours read back are opaque and their text starts
    // with "ff".
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    paint (g);
    return image;
}

// How many pixel lines of the image hold a pixel of mostly that one channel
// (0 red, 1 green, 2 blue): the height of text drawn in it.
int linesInChannel (const juce::Image& image, int channel)
{
    int lines = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);
            const int rgb[] = { pixel.getRed(), pixel.getGreen(), pixel.getBlue() };

            // Reads the wanted channel and the next one round, not the third. For blue, 2, the
            // next is red, 0: blue text on the red selected row counts, while the red around it
            // and edge pixels still holding much red do not.
            if (rgb[channel] > 120 && rgb[(channel + 1) % 3] < 40)
            {
                ++lines;
                // One such pixel is enough for a line, so the result is a height and not a count
                // of pixels.
                break;
            }
        }

    return lines;
}
} // namespace

// The skin's row colours and browser font draw the chooser columns, the tag
// editor's and the preset table; the table's selected row is lit under its
// stars too.
TEST_F (PyxPresetsBrowserComponentTest, TheListsDrawTheirRowsInTheSkinsRowColoursAndFont)
{
    PyxLookAndFeel look;
    // Each colour is one pure channel, so a painted pixel tells which of the three drew it: red
    // the selected row, green its plain text, blue the text on a selected row.
    look.setColour (PyxLookAndFeel::selectedRowColourId, juce::Colour (0xffff0000));
    look.setColour (PyxLookAndFeel::rowTextColourId, juce::Colour (0xff00ff00));
    look.setColour (PyxLookAndFeel::selectedRowTextColourId, juce::Colour (0xff0000ff));
    browser.setLookAndFeel (&look);
    constexpr int width = 300, height = 22, red = 0, green = 1, blue = 2;

    // The models are painted directly into images, so neither an open page nor a real selection is
    // needed.
    auto& categories = *chooser (0).getListBox().getModel();
    auto& tags = *browser.tagEditor.findColumn ("Genres")->getListBox().getModel();
    auto& table = *browser.presetListComponent.getTable().getModel();
    const auto tableWidth = browser.presetListComponent.getTable().getHeader().getTotalWidth();

    // The row is 22 pixels high: text at height 8 fills at most ten lines, at height 20 more than
    // ten. Running both shows that the lists take the font from the skin when they paint, as one
    // fixed size would fail one of the rounds.
    for (const auto fontHeight : { 8.0f, 20.0f })
    {
        look.presetsBrowsersFont = juce::Font (fontHeight);
        const auto tall = fontHeight > 10.0f;

        for (auto* model : { &categories, &tags })
        {
            // Row 2 is a value in both lists, not All: Lead among the categories and Zed among the
            // genres.
            const auto plain = paintedRow (width, height, [&] (auto& g) { model->paintListBoxItem (2, g, width, height, false); });
            const auto lit = paintedRow (width, height, [&] (auto& g) { model->paintListBoxItem (2, g, width, height, true); });
            // A pixel near the top right corner lies clear of the text and shows the background.
            EXPECT_EQ (lit.getPixelAt (width - 2, 1).toString(), "ffff0000") << fontHeight;
            EXPECT_EQ (linesInChannel (plain, green) > 10, tall) << fontHeight;
            EXPECT_EQ (linesInChannel (lit, blue) > 10, tall) << fontHeight;
        }

        const auto name = paintedRow (tableWidth, height, [&] (auto& g)
        {
            // The background goes first, as the cell is drawn over it. It spans the whole table
            // while the name cell is 220 wide, so the pixel near the right edge shows what lies
            // beyond the name.
            table.paintRowBackground (g, 0, tableWidth, height, true);
            table.paintCell (g, 0, PresetListComponent::nameColumn, 220, height, true);
        });
        EXPECT_EQ (name.getPixelAt (tableWidth - 2, 1).toString(), "ffff0000") << "under the stars";
        EXPECT_EQ (linesInChannel (name, blue) > 10, tall) << fontHeight;

        const auto plainName = paintedRow (220, height, [&] (auto& g)
                                           { table.paintCell (g, 0, PresetListComponent::nameColumn, 220, height, false); });
        EXPECT_EQ (linesInChannel (plainName, green) > 10, tall) << fontHeight;
        // Unselected, the cell must show no trace of the selected row's red.
        EXPECT_EQ (linesInChannel (plainName, red), 0) << fontHeight;
    }

    // The skin is a local of this test and the browser outlives it, so the browser has to let go
    // of it before the test ends.
    browser.setLookAndFeel (nullptr);
}
