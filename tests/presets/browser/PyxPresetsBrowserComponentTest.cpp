#include "presets/browser/PyxPresetsBrowserComponent.h"

#include "support/MessageLoop.h"
#include "support/SyntheticMouse.h"
#include "ui/editor/PyxEditor.h"
#include "support/PresetBarRig.h"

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
    void SetUp() override
    {
        rig.addPreset ("User/Mine/Alpha.SndPr", { { "categories", "Lead" }, { "genres", "Zed" }, { "rating", "0" } });
        rig.addPreset ("User/Mine/Bravo.SndPr", { { "categories", "Pad" }, { "genres", "alpha;Pop" } });
        rig.addPreset ("Factory/F/Cyan.SndPr", { { "categories", "Lead" }, { "genres", "Pop" }, { "rating", "2" } });
        rig.addPreset ("Factory/F/Delta.SndPr", { { "categories", "Bass" }, { "genres", "alpha" } });
        ASSERT_TRUE (rig.rescan (4));
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return genres().getValues().size() == 3; }));
    }

    OneChooserList& genres() { return browser.getChooser (1); }

    juce::StringArray filteredNames() const
    {
        juce::StringArray names;

        for (auto* preset : library.getFilteredPresets())
            names.add (preset->name);

        return names;
    }

    pyx::test::PresetBarRig rig;
    PyxPresetsBrowserComponent& browser = rig.bar->browser;
    PresetsList& library = *rig.processor->presetsList;
};
} // namespace

TEST_F (PyxPresetsBrowserComponentTest, TheDefaultColumnsStartAtAllAndSortValuesAsWritten)
{
    juce::StringArray columns;

    for (int i = 0; i < PyxPresetsBrowserComponent::numColumns; ++i)
        columns.add (browser.getChooser (i).getColumnName());

    EXPECT_EQ (columns, juce::StringArray ({ "Categories", "Genres", "SubCategories", "Bank" }));
    EXPECT_EQ (genres().getValues(), juce::StringArray ({ "Pop", "Zed", "alpha" }));
    EXPECT_TRUE (genres().getListBox().isRowSelected (0)) << "All";
}

TEST_F (PyxPresetsBrowserComponentTest, CtrlClicksCombineValuesAndDeselectingTheLastGivesAll)
{
    genres().clickRow (2, false); // Zed
    genres().clickRow (1, true);  // + Pop
    EXPECT_EQ (genres().getSelectedValues().joinIntoString (";"), "Pop;Zed") << "in the column's order";
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames().size() == 3; }));
    EXPECT_EQ (filteredNames(), juce::StringArray ({ "Alpha", "Bravo", "Cyan" }));

    genres().clickRow (3, false); // alpha alone
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames().size() == 2; }));
    EXPECT_TRUE (browser.getChooser (0).isRowDimmed (1 + browser.getChooser (0).getValues().indexOf ("Lead")))
        << "no alpha preset is a lead";
    EXPECT_FALSE (browser.getChooser (0).isRowDimmed (1 + browser.getChooser (0).getValues().indexOf ("Pad")));

    genres().clickRow (3, true);
    EXPECT_TRUE (genres().getSelectedValues().isEmpty());
    EXPECT_TRUE (genres().getListBox().isRowSelected (0));
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames().size() == 4; }));
}

TEST_F (PyxPresetsBrowserComponentTest, TheSearchNarrowsTheTable)
{
    browser.searchBox.setText ("ELT", true);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return filteredNames() == juce::StringArray ({ "Delta" }); }));
    EXPECT_EQ (browser.table.getTable().getNumRows(), 1);
}

TEST_F (PyxPresetsBrowserComponentTest, TheStoredStateIsItsSingleLineFormAndAnInvalidOneGivesTheDefaults)
{
    genres().clickRow (1, false);
    genres().clickRow (3, true);
    browser.table.getTable().getHeader().setSortColumnId (PresetListComponent::ratingColumn, false);

    const auto stored = browser.makeState()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_EQ (stored, "<editorState><chooserState><Column0/><Column1 type=\"2\" selectedRows=\"Pop;alpha\"/>"
                       "<Column2 type=\"3\"/><Column3 type=\"0\"/></chooserState>"
                       "<presetListState sortColumnId=\"1\" isSortedForwards=\"0\"/></editorState>");

    browser.restoreState (nullptr);
    EXPECT_TRUE (genres().getSelectedValues().isEmpty());

    const auto reread = juce::parseXML (stored);
    browser.restoreState (reread.get());
    EXPECT_EQ (browser.makeState()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()), stored);

    for (const auto* text : { "<editorState><somethingElse/></editorState>",
                              "<editorState><chooserState><Column1 type=\"9\"/></chooserState></editorState>" })
    {
        const auto invalid = juce::parseXML (text);
        browser.restoreState (invalid.get());
        EXPECT_EQ (genres().getColumnName(), "Genres") << text;
        EXPECT_TRUE (genres().getSelectedValues().isEmpty()) << text;
    }
}

TEST_F (PyxPresetsBrowserComponentTest, StarClicksFollowTheRatingRulesAndShippedPresetsAreRefused)
{
    EXPECT_EQ (RatingStarsComponent::starAt (6, 80), 1);
    EXPECT_EQ (RatingStarsComponent::starAt (58, 80), 5);
    EXPECT_EQ (RatingStarsComponent::starAt (18, 80), 0);

    struct Case { int rating, star, expected; };
    for (const auto c : { Case { 0, 3, 3 }, Case { 3, 3, 2 }, Case { 3, 1, 1 }, Case { 1, 1, 0 }, Case { 2, 5, 5 } })
        EXPECT_EQ (PresetListComponent::ratingAfterClick (c.rating, c.star), c.expected) << c.rating << " star " << c.star;

    int refusals = 0;
    browser.table.refuseEdit = [&] (const OnePreset&) { ++refusals; };
    const auto rowOf = [&] (const juce::String& name) { return filteredNames().indexOf (name); };
    const auto alpha = rig.entryNamed ("Alpha");
    const auto cyan = rig.entryNamed ("Cyan");

    browser.table.clickStar (rowOf ("Alpha"), 3);
    EXPECT_EQ (alpha->rating, 3);
    EXPECT_TRUE (alpha->file.loadFileAsString().contains ("rating=\"3\""));

    const auto cyanText = cyan->file.loadFileAsString();
    browser.table.clickStar (rowOf ("Cyan"), 4);
    EXPECT_EQ (refusals, 1);
    EXPECT_EQ (cyan->rating, 2);
    EXPECT_EQ (cyan->file.loadFileAsString(), cyanText) << "a factory file is never rewritten";

    browser.table.clickStar (rowOf ("Alpha"), 3);
    EXPECT_EQ (alpha->rating, 2) << "the highest lit star again lowers by one";

    alpha->file.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0));
    alpha->setRating (2);
    EXPECT_EQ (alpha->file.getLastModificationTime().getYear(), 2001) << "an unchanged rating is not written";
}

// A click on a row's stars is the rating cell's: it rates that row's preset
// and neither selects nor loads it.
TEST_F (PyxPresetsBrowserComponentTest, AClickOnTheStarsRatesWithoutLoadingTheRow)
{
    auto& table = browser.table.getTable();
    browser.table.setBounds (0, 0, 600, 300);
    table.updateContent();
    const auto current = library.getCurrentPreset();
    const auto row = filteredNames().indexOf ("Alpha");

    auto* stars = dynamic_cast<RatingStarsComponent*> (table.getCellComponent (PresetListComponent::ratingColumn, row));
    ASSERT_NE (stars, nullptr);
    bool takesClicks = false, childrenTakeClicks = false;
    stars->getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    ASSERT_TRUE (takesClicks) << "the row never sees the click";
    pyx::test::click (*stars, { (float) stars->getWidth() * 0.5f, (float) stars->getHeight() * 0.5f }); // star 3

    EXPECT_EQ (rig.entryNamed ("Alpha")->rating, 3);
    EXPECT_EQ (library.getCurrentPreset(), current);
    EXPECT_FALSE (table.isRowSelected (row));
}

TEST_F (PyxPresetsBrowserComponentTest, EnterOnARowLoadsItAndClosesThePage)
{
    rig.bar->presetComboBox.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return browser.isVisible(); }));

    auto& table = browser.table.getTable();
    table.selectRow (filteredNames().indexOf ("Bravo"));
    EXPECT_TRUE (table.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));

    EXPECT_FALSE (browser.isVisible());
    EXPECT_TRUE (rig.waitForCurrentFile (rig.entryNamed ("Bravo")->file));
}

TEST_F (PyxPresetsBrowserComponentTest, TheBrowserStateTravelsInTheProcessorsWindowState)
{
    rig.bar.reset();
    std::string kept;
    {
        PyxEditor editor (*rig.processor);
        auto& chooser = editor.getPresetBar().browser.getChooser (1);
        chooser.refresh();
        chooser.clickRow (1 + chooser.getValues().indexOf ("Zed"), false);
        kept = editor.getPresetBar().browser.makeState()->toString().toStdString();
    }

    rig.processor->presetsList->getFilter().selectedGenres.clear();
    PyxEditor reopened (*rig.processor);
    EXPECT_EQ (reopened.getPresetBar().browser.getChooser (1).getSelectedValues(), juce::StringArray ("Zed"));
    EXPECT_EQ (reopened.getPresetBar().browser.makeState()->toString().toStdString(), kept);
}

TEST_F (PyxPresetsBrowserComponentTest, TagEditsWriteUserFilesAndRefuseShippedOnes)
{
    int refusals = 0;
    browser.table.refuseEdit = [&] (const OnePreset&) { ++refusals; };
    browser.setTagEditMode (true);
    auto& genreColumn = *browser.tagEditor.findColumn ("Genres");

    library.setCurrentPreset (rig.entryNamed ("Alpha"));
    genreColumn.clickRow (1 + genreColumn.getValues().indexOf ("Pop"));
    browser.applyTagEdit ("Genres", genreColumn.getSelectedValues());
    EXPECT_TRUE (rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("genres=\"Zed;Pop\""));

    const auto cyan = rig.entryNamed ("Cyan");
    const auto cyanText = cyan->file.loadFileAsString();
    library.setCurrentPreset (cyan);
    genreColumn.clickRow (1 + genreColumn.getValues().indexOf ("Zed"));
    browser.applyTagEdit ("Genres", genreColumn.getSelectedValues());
    EXPECT_EQ (refusals, 1);
    EXPECT_EQ (cyan->file.loadFileAsString(), cyanText);
    EXPECT_EQ (genreColumn.getSelectedValues(), juce::StringArray ("Pop")) << "the editor shows the file as it is";
}

TEST_F (PyxPresetsBrowserComponentTest, ANewUserTagJoinsTheLibraryOnlyWithOk)
{
    auto& dialog = browser.addUserTag;
    browser.userTagPlusButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.isVisible(); }));
    EXPECT_FALSE (dialog.addUserTagOkButton.isEnabled());

    dialog.addTagNameEditor.setText ("dusty", true);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.addUserTagOkButton.isEnabled(); }));
    dialog.addUserTagCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.isVisible(); }));
    EXPECT_FALSE (library.getAllValues ("UserTags").contains ("dusty"));

    browser.userTagPlusButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.isVisible(); }));
    dialog.addTagNameEditor.setText ("dusty", true);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return dialog.addUserTagOkButton.isEnabled(); }));
    dialog.addUserTagOkButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.isVisible(); }));
    EXPECT_TRUE (library.getAllValues ("UserTags").contains ("dusty"));
    EXPECT_TRUE (browser.tagEditor.findColumn ("UserTags")->getValues().contains ("dusty"));
}

TEST_F (PyxPresetsBrowserComponentTest, AColumnsHeaderChoosesItsKindAndSwapsWithTheColumnThatShowedIt)
{
    const auto shown = [&]
    {
        juce::StringArray columns, headers;

        for (int i = 1; i < PyxPresetsBrowserComponent::numColumns; ++i)
        {
            columns.add (browser.getChooser (i).getColumnName());
            headers.add (browser.selectableColumnComboBoxes[(size_t) i - 1].getText());
        }

        return columns.joinIntoString ("|") + " / " + headers.joinIntoString ("|");
    };

    auto& bank = browser.getChooser (3);
    bank.clickRow (1 + bank.getValues().indexOf ("F"), false);
    ASSERT_EQ (library.getFilter().selectedBanks, juce::StringArray ("F"));

    struct Case { int column, kind; const char* expected; };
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
    EXPECT_EQ (state->getChildByName ("chooserState")->getChildByName ("Column3")->getIntAttribute ("type"), 2);

    // A genre chosen in column 3 travels to the column its kind moves to only
    // by value: the author list that takes its place holds no such value.
    auto& genreColumn = browser.getChooser (3);
    genreColumn.clickRow (1 + genreColumn.getValues().indexOf ("Pop"), false);
    browser.chooseColumnKind (1, 2);
    EXPECT_EQ (shown(), "Genres|Author|SubCategories / GENRE|AUTHOR|SUB CATEGORY");
    EXPECT_TRUE (browser.getChooser (1).getSelectedValues().isEmpty()) << "a moved kind starts from All";
    EXPECT_TRUE (library.getFilter().selectedGenres.isEmpty());
}

TEST_F (PyxPresetsBrowserComponentTest, TheLastTagColumnIsUserTagsOrAuthorForEditingAddingAndRemoving)
{
    browser.setTagEditMode (true);
    auto* userTags = browser.tagEditor.findColumn ("UserTags");
    auto* author = browser.tagEditor.findColumn ("Author");
    ASSERT_TRUE (userTags != nullptr && author != nullptr);
    EXPECT_TRUE (browser.editLastColCombobox.isVisible());
    EXPECT_TRUE (userTags->isVisible());
    EXPECT_FALSE (author->isVisible());
    EXPECT_EQ (browser.getUserTagColumn(), "UserTags");

    browser.editLastColCombobox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (browser.getUserTagColumn(), "Author");
    EXPECT_FALSE (userTags->isVisible());
    EXPECT_TRUE (author->isVisible());
    EXPECT_EQ (author->getX(), userTags->getX()) << "in the same place";

    // A new value goes to the authors, and a click on it writes the user file.
    browser.userTagPlusButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return browser.addUserTag.isVisible(); }));
    browser.addUserTag.addTagNameEditor.setText ("Ann", true);
    browser.addUserTag.addUserTagOkButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return library.getAllValues ("Author").contains ("Ann"); }));
    EXPECT_FALSE (library.getAllValues ("UserTags").contains ("Ann"));

    library.setCurrentPreset (rig.entryNamed ("Alpha"));
    author->refresh();
    author->clickRow (1 + author->getValues().indexOf ("Ann"));
    browser.applyTagEdit ("Author", author->getSelectedValues());
    EXPECT_TRUE (rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("author=\"Ann\""));

    browser.setTagEditMode (false);
    EXPECT_FALSE (browser.editLastColCombobox.isVisible());
    EXPECT_TRUE (browser.selectableColumnComboBoxes[0].isVisible());
}

// Removal rewrites user presets only: a shipped preset keeps its file, the
// tag stays listed while it carries it, and the user is told.
TEST_F (PyxPresetsBrowserComponentTest, RemovingAUserTagRewritesUserPresetsOnlyAndSaysWhatShippedOnesKept)
{
    rig.addPreset ("User/Mine/Alpha.SndPr", { { "categories", "Lead" }, { "userTags", "warm;dark" } });
    rig.addPreset ("User/Mine/Bravo.SndPr", { { "categories", "Pad" }, { "userTags", "dark" } });
    rig.addPreset ("Factory/F/Cyan.SndPr", { { "categories", "Lead" }, { "userTags", "warm" } });
    ASSERT_TRUE (rig.rescan (4));
    browser.chooseColumnKind (3, 1); // a chooser column of user tags follows the removals too
    browser.setTagEditMode (true);

    std::vector<std::pair<juce::String, int>> told;
    browser.explainKeptTag = [&] (const juce::String& tag, int keptBy) { told.emplace_back (tag, keptBy); };
    const auto cyanText = rig.entryNamed ("Cyan")->file.loadFileAsString();
    const auto bravoText = rig.entryNamed ("Bravo")->file.loadFileAsString();

    juce::StringArray menu;
    const auto removeMenu = browser.buildRemoveUserTagMenu();
    for (juce::PopupMenu::MenuItemIterator item (removeMenu); item.next();)
        menu.add (item.getItem().text + (item.getItem().isSectionHeader ? "" : "=" + juce::String (item.getItem().itemID)));

    const auto values = library.getAllValues ("UserTags");
    ASSERT_EQ (values.size(), 2);
    EXPECT_EQ (menu.joinIntoString ("|"), "--Remove User Tags--|" + values[0] + "=1|" + values[1] + "=2");
    const auto itemOf = [&] (const juce::String& tag) { return 1 + library.getAllValues ("UserTags").indexOf (tag); };

    // Cancel removes nothing.
    browser.userTagToRemoveChosen (itemOf ("warm"));
    ASSERT_TRUE (browser.removeUserTag.isVisible());
    EXPECT_EQ (browser.removeUserTag.tagNameLabel.getText(), "\"warm\"");
    browser.removeUserTag.removeUserTagCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! browser.removeUserTag.isVisible(); }));
    EXPECT_TRUE (browser.userTagToRemove.isEmpty());
    EXPECT_TRUE (rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("warm"));

    // OK: the user file loses it, the factory file is left as it is.
    browser.userTagToRemoveChosen (itemOf ("warm"));
    browser.removeUserTag.removeUserTagOkButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! told.empty(); }));
    EXPECT_EQ (told.front(), std::make_pair (juce::String ("warm"), 1));
    EXPECT_EQ (rig.entryNamed ("Alpha")->userTags, juce::StringArray ("dark"));
    // The file is rewritten on the library's writer thread.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! rig.entryNamed ("Alpha")->file.loadFileAsString().contains ("warm"); }));
    EXPECT_EQ (rig.entryNamed ("Cyan")->file.loadFileAsString(), cyanText);
    EXPECT_EQ (rig.entryNamed ("Cyan")->userTags, juce::StringArray ("warm"));
    EXPECT_EQ (rig.entryNamed ("Bravo")->file.loadFileAsString(), bravoText) << "a file without the tag is not written";
    EXPECT_TRUE (library.getAllValues ("UserTags").contains ("warm")) << "listed while the factory preset carries it";

    // A tag only user presets hold leaves the list, and nobody is told.
    browser.userTagToRemoveChosen (itemOf ("dark"));
    browser.removeUserTag.removeUserTagOkButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! library.getAllValues ("UserTags").contains ("dark"); }));
    EXPECT_EQ (told.size(), 1u);
    EXPECT_TRUE (rig.entryNamed ("Bravo")->userTags.isEmpty());
    EXPECT_EQ (browser.getChooser (3).getValues(), juce::StringArray ("warm"));
    EXPECT_EQ (browser.tagEditor.findColumn ("UserTags")->getValues(), juce::StringArray ("warm"));

    // A result from a list that has shrunk since the menu opened asks nothing.
    browser.userTagToRemoveChosen (5);
    EXPECT_FALSE (browser.removeUserTag.isVisible());
}
