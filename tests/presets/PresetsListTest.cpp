/*
 * Tests the preset library against six small files in a temporary folder. A library scans on its
 * own and adopts the result while the message loop runs, which raises its generation, so tests
 * wait for that number before they look at the list. From there they filter, sort, step and
 * rescan, and a listener counts what the library announces. The last tests remove a user tag,
 * which changes the entries at once and rewrites the files later, so entries and files are checked
 * separately.
 */
#include "presets/PresetsList.h"
#include "presets/PresetSortKey.h"
#include "support/MessageLoop.h"
#include "support/PresetFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

#include <sys/stat.h>

namespace
{
using pyx::test::writeCurrentLayoutPreset;

// Counts what the library tells its listeners.
struct LibraryEvents : public PresetsList::Listener
{
    void presetsListChanged (PresetsList&) override { ++listChanges; }
    void presetsListSorted (PresetsList&) override { ++sorts; }
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr& preset) override
    {
        ++currentChanges;
        // The counted reference keeps the last announced entry alive even after the library has
        // replaced its list.
        current = preset;
    }
    void columnValuesChanged (PresetsList&, const juce::String& column) override { columns.add (column); }

    int listChanges = 0, sorts = 0, currentChanges = 0;
    OnePreset::Ptr current;
    juce::StringArray columns;
};

// Six presets in three banks and none:
//   name     bank   category  genres      user tags  author  rating
//   Alpha    Mine   Lead      Pop         warm       Ann     3
//   Bravo    Mine   Pad       Pop;Rock               Bo      5
//   Charlie  F      Lead      Rock        bright     Ann     3
//   Delta    F      Bass      Ambient                Cy      0
//   echo     F                Pop         warm       Bo      5
//   Foxtrot  ""     Pad                              Ann     1
class PresetsListTest : public ::testing::Test
{
protected:
    // The files are written before a library exists, so its first scan finds all six.
    void SetUp() override
    {
        add ("User/Mine/Alpha.SndPr", "Lead", "Pop", "warm", "Ann", "3");
        add ("User/Mine/Bravo.SndPr", "Pad", "Pop;Rock", "", "Bo", "5");
        add ("Factory/F/Leads/Charlie.SndPr", "Lead", "Rock", "bright", "Ann", "3");
        add ("Factory/F/Bass/Delta.SndPr", "Bass", "Ambient", "", "Cy", "0");
        add ("Factory/F/echo.SndPr", "", "Pop", "warm", "Bo", "5");
        add ("Loose/Foxtrot.SndPr", "Pad", "", "", "Ann", "1");
    }

    void add (const juce::String& path, const char* category, const char* genres, const char* tags,
              const char* author, const char* rating)
    {
        // An empty value is still written as an attribute, so echo has an empty category and not a
        // missing one.
        writeCurrentLayoutPreset (root.file (path), { { "genres", genres }, { "userTags", tags },
                                                      { "categories", category }, { "author", author },
                                                      { "rating", rating } });
    }

    std::unique_ptr<PresetsList> makeLibrary (const juce::File& current = {})
    {
        auto library = std::make_unique<PresetsList> (root.get(), ".SndPr", current);
        // The listener is added before the loop runs, so it also hears of the first adoption.
        library->addListener (&events);
        EXPECT_TRUE (waitForAdoption (*library));
        return library;
    }

    bool waitForAdoption (PresetsList& library)
    {
        // Read before the loop runs. Call this directly after the rescan: if the loop ran in
        // between, the adoption could already be counted here and the wait would be for another
        // one that never comes.
        const auto adoptions = library.getGeneration();
        return pyx::test::runMessageLoopUntil ([&] { return library.getGeneration() > adoptions; });
    }

    static juce::StringArray namesOf (const juce::Array<OnePreset*>& presets)
    {
        juce::StringArray names;
        for (auto* preset : presets)
            names.add (preset->name);
        return names;
    }

    static void select (PresetsList& library, juce::StringArray PresetFilter::*column, const juce::StringArray& values)
    {
        // The selection is a plain field, and the library filters again when the change message
        // arrives. Sending it synchronously means the list is up to date on return.
        library.getFilter().*column = values;
        library.getFilter().sendSynchronousChangeMessage();
    }

    pyx::test::TemporaryPresetsRoot root;
    // The fixture outlives the libraries made in the test bodies, so the listener is still there
    // when they are destroyed.
    LibraryEvents events;
};
} // namespace

TEST_F (PresetsListTest, AScanAdoptsEveryFileInNameOrderWithTheColumnsValues)
{
    const auto library = makeLibrary (root.file ("Factory/F/echo.SndPr"));

    // The order ignores case, otherwise echo would come after Foxtrot.
    EXPECT_EQ (namesOf (library->getFilteredPresets()),
               juce::StringArray ("Alpha", "Bravo", "Charlie", "Delta", "echo", "Foxtrot"));
    EXPECT_EQ (library->getCurrentPreset()->name, "echo");
    EXPECT_EQ (events.current, library->getCurrentPreset());
    EXPECT_EQ (library->getAllValues ("Bank"), juce::StringArray ("F", "", "Mine")) << "in path order";
    // The empty category of echo is not listed, although the empty bank of Foxtrot is.
    EXPECT_EQ (library->getAllValues ("Categories"), juce::StringArray ("Bass", "Lead", "Pad"));
    EXPECT_FALSE (library->hasOldPresets());

    pyx::test::writeOldLayoutPreset (root.file ("User/Mine/Old.SndPr"), { { "outGain", "0" } });
    // The file was added behind the library's back and shows up only through a new scan.
    library->rescan ({});
    ASSERT_TRUE (waitForAdoption (*library));
    EXPECT_TRUE (library->hasOldPresets());
    EXPECT_EQ (library->getCurrentPreset()->name, "echo") << "an empty file keeps the current entry";
}

// Only what the upgrade can rewrite is offered: an old file of a shipped
// bank, a damaged one or one of another instrument would come back after
// every scan.
TEST_F (PresetsListTest, OnlyOldFilesTheUpgradeCanRewriteCountAsOld)
{
    // Pairs a path with the function that writes the file there: two old files in shipped banks,
    // one with a start tag that breaks off and one with another root element.
    const std::pair<const char*, std::function<void (const juce::File&)>> cases[] = {
        { "Factory/F/Old.SndPr", [] (const juce::File& f) { pyx::test::writeOldLayoutPreset (f, { { "outGain", "0" } }); } },
        { "DLC/Pack/Old.SndPr", [] (const juce::File& f) { pyx::test::writeOldLayoutPreset (f, { { "outGain", "0" } }); } },
        { "User/Mine/Damaged.SndPr", [] (const juce::File& f) { f.replaceWithText ("<PYX2 outGain="); } },
        { "User/Mine/Other.SndPr", [] (const juce::File& f) { f.replaceWithText ("<OTHER outGain=\"0\"/>"); } },
    };

    const auto library = makeLibrary();

    for (const auto& [path, write] : cases)
    {
        // The files of earlier rounds stay in place, so each round also confirms those before it.
        // The last check then turns true through the one file added after the loop.
        write (root.file (path));
        library->rescan ({});
        ASSERT_TRUE (waitForAdoption (*library));
        EXPECT_FALSE (library->hasOldPresets()) << path;
    }

    pyx::test::writeOldLayoutPreset (root.file ("Loose/Old.SndPr"), { { "outGain", "0" } });
    library->rescan ({});
    ASSERT_TRUE (waitForAdoption (*library));
    EXPECT_TRUE (library->hasOldPresets()) << "a file of the user's own, outside the banks";
}

TEST_F (PresetsListTest, DamagedFilesAndLinkCyclesNeitherCrashNorHangTheScan)
{
    // An old-layout file is read whole at the scan; this one nests far deeper
    // than any preset.
    root.file ("User/Mine/Deep.SndPr").replaceWithText ("<PYX2>" + juce::String::repeatedString ("<a>", 100000)
                                                        + juce::String::repeatedString ("</a>", 100000) + "</PYX2>");
    // Opening a pipe without a writer would block and reading the zero device would never end, so
    // the scan must list both without reading them like ordinary files.
    ASSERT_EQ (::mkfifo (root.file ("User/Mine/Fifo.SndPr").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (root.file ("User/Mine/Zero.SndPr"), true));
    // Both links lead back to the root. Following them without remembering the folders already
    // visited would descend for ever.
    ASSERT_TRUE (root.get().createSymbolicLink (root.file ("User/Loop"), true));
    ASSERT_TRUE (root.get().createSymbolicLink (root.file ("Factory/Loop"), true));

    const auto library = makeLibrary();

    auto names = namesOf (library->getFilteredPresets());
    // Sorted here, so the test depends on which entries exist and not on their order. The six
    // usual files and Deep, Fifo and Zero make nine.
    names.sort (true);
    EXPECT_EQ (names, juce::StringArray ("Alpha", "Bravo", "Charlie", "Deep", "Delta", "echo", "Fifo", "Foxtrot", "Zero"))
        << "each file once, however many links lead to it";
}

TEST_F (PresetsListTest, SelectionsAreAlternativesWithinAColumnAndAllMustPass)
{
    const auto library = makeLibrary();

    // One match is enough within a column: Alpha and echo have Pop, Charlie has Rock and Bravo has
    // both. Delta drops out, yet its Ambient is still offered because the genre column ignores its
    // own selection.
    select (*library, &PresetFilter::selectedGenres, { "Pop", "Rock" });
    EXPECT_EQ (namesOf (library->getFilteredPresets()), juce::StringArray ("Alpha", "Bravo", "Charlie", "echo"));
    EXPECT_EQ (library->getOfferedValues ("Genres"), juce::StringArray ("Pop", "Rock", "Ambient"))
        << "a column offers what passes the other columns, whatever its own selection";

    // Now both columns must pass. Bravo fails on its category Pad, but that category stays on
    // offer because Bravo passes the genres. The empty category of echo passes them too and is not
    // offered.
    select (*library, &PresetFilter::selectedCategories, { "Lead" });
    EXPECT_EQ (namesOf (library->getFilteredPresets()), juce::StringArray ("Alpha", "Charlie"));
    EXPECT_EQ (library->getOfferedValues ("Genres"), juce::StringArray ("Pop", "Rock"));
    EXPECT_EQ (library->getOfferedValues ("Categories"), juce::StringArray ("Lead", "Pad"));
    EXPECT_EQ (library->getOfferedValues ("Author"), juce::StringArray ("Ann"));

    // The search ignores case. Like a selection it takes effect with the change message, not with
    // the assignment.
    library->getFilter().searchText = "CHAR";
    library->getFilter().sendSynchronousChangeMessage();
    EXPECT_EQ (namesOf (library->getFilteredPresets()), juce::StringArray ("Charlie"));
    EXPECT_EQ (library->getOfferedValues ("Categories"), juce::StringArray ("Lead", "Pad")) << "search narrows no column";

    library->getFilter().searchText = {};
    select (*library, &PresetFilter::selectedGenres, {});
    // An array with one empty string is a selection, whereas the empty array above means that the
    // column does not filter.
    select (*library, &PresetFilter::selectedCategories, { "" });
    EXPECT_EQ (namesOf (library->getFilteredPresets()), juce::StringArray ("echo")) << "the empty category selects those without";

    select (*library, &PresetFilter::selectedCategories, {});
    select (*library, &PresetFilter::selectedAuthors, { "Bo" });
    EXPECT_EQ (namesOf (library->getFilteredPresets()), juce::StringArray ("Bravo", "echo"));
    // The offered values follow the filtered list, where Bravo of Mine comes before echo of F. The
    // complete list of banks, in contrast, is in path order.
    EXPECT_EQ (library->getOfferedValues ("Bank"), juce::StringArray ("Mine", "F"));
    // An unknown column name gives an empty array.
    EXPECT_EQ (library->getOfferedValues ("Nope"), juce::StringArray());
}

TEST_F (PresetsListTest, SortingOrdersTheFilteredListKeepsItsOrderAndTellsOnlyAChange)
{
    const auto library = makeLibrary();

    // Descending turns the tie-break round as well: echo comes before Bravo at five stars, and
    // Charlie before Alpha at three.
    library->sortPresets (PresetSortKey::byRating, false);
    EXPECT_EQ (namesOf (library->getFilteredPresets()),
               juce::StringArray ("echo", "Bravo", "Charlie", "Alpha", "Foxtrot", "Delta"))
        << "highest first, equal ratings by descending name";
    EXPECT_EQ (events.sorts, 1);

    library->sortPresets (PresetSortKey::byRating, false);
    EXPECT_EQ (events.sorts, 1) << "an unchanged order sends nothing";

    // Ascending by category puts the empty one of echo first, then Bass, Lead and Pad. Within Lead
    // and Pad the names ascend.
    library->sortPresets (PresetSortKey::byCategory, true);
    EXPECT_EQ (namesOf (library->getFilteredPresets()),
               juce::StringArray ("echo", "Delta", "Alpha", "Charlie", "Bravo", "Foxtrot"));
    EXPECT_EQ (events.sorts, 2);

    // The order outlives a filter change and a rescan, and stepping follows it.
    const juce::StringArray byCategory ("echo", "Delta", "Alpha", "Charlie", "Bravo", "Foxtrot");
    library->applyFilter();
    EXPECT_EQ (namesOf (library->getFilteredPresets()), byCategory) << "after a filter run";
    library->rescan ({});
    ASSERT_TRUE (waitForAdoption (*library));
    EXPECT_EQ (namesOf (library->getFilteredPresets()), byCategory) << "after a rescan";

    // Index 2 is Alpha. The next entry in this order is Charlie, while in name order it would be
    // Bravo, so the step shows which order is used.
    library->setCurrentPreset (library->getFilteredPresets()[2]);
    library->stepCurrentPreset (1);
    EXPECT_EQ (library->getCurrentPreset()->name, "Charlie");
}

TEST_F (PresetsListTest, OfTwoQuickRescansOnlyTheSecondIsAdopted)
{
    const auto library = makeLibrary (root.file ("User/Mine/Alpha.SndPr"));
    // A counted reference to the old entry, which is used again after the library has replaced it.
    const auto kept = library->getCurrentPreset();
    // Clears what the first adoption was counted as, so the numbers below belong to the two
    // rescans.
    events = {};

    library->rescan ({});
    // Written between the two scans, so the second one is certain to see it; the list then has
    // seven entries.
    writeCurrentLayoutPreset (root.file ("User/Mine/Golf.SndPr"), {});
    library->rescan ({});
    ASSERT_TRUE (waitForAdoption (*library));
    // Gives a second adoption time to arrive, which would otherwise come after the count and go
    // unnoticed.
    pyx::test::runMessageLoopFor (50);

    EXPECT_EQ (events.currentChanges, 1) << "one adoption";
    EXPECT_EQ (library->getAllPresets().size(), 7);
    EXPECT_EQ (library->getCurrentPreset()->name, "Alpha");
    EXPECT_NE (library->getCurrentPreset(), kept) << "the new scan made a new entry";
    EXPECT_EQ (kept->name, "Alpha") << "the old entry lives while someone holds it";
    kept->addChangeListener (nullptr);
    kept->removeChangeListener (nullptr);

    root.file ("User/Mine/Alpha.SndPr").deleteFile();
    // Alpha is still the current entry, but its file is gone, so there is nothing the new scan
    // could match it with.
    library->rescan ({});
    ASSERT_TRUE (waitForAdoption (*library));
    EXPECT_EQ (events.current, nullptr) << "the deleted current file leaves no current entry";
}

TEST_F (PresetsListTest, SteppingWrapsAndAMenuOfAnOlderListLoadsNothing)
{
    const auto library = makeLibrary();
    const auto names = [&] { return library->getCurrentPreset()->name; };

    library->stepCurrentPreset (1);
    EXPECT_EQ (names(), "Alpha") << "without a current entry +1 goes to the first";
    // From the first entry a step back goes to the last one.
    library->stepCurrentPreset (-1);
    EXPECT_EQ (names(), "Foxtrot");
    library->stepCurrentPreset (1);
    EXPECT_EQ (names(), "Alpha");

    library->setCurrentPreset (nullptr);
    // Having no current entry works like standing at index -1. One step back gives -2, which wraps
    // to 4 in a list of six, and that is echo; one step forward gives 0.
    library->stepCurrentPreset (-1);
    EXPECT_EQ (names(), "echo") << "without a current entry -1 goes to n - 2";

    // A menu remembers the generation it was built from along with the index of each item.
    const auto menuGeneration = library->getGeneration();
    EXPECT_EQ (library->getPresetOfGeneration (menuGeneration, 1)->name, "Bravo");
    // Six entries end at index 5, so index 6 is out of range and gives null.
    EXPECT_EQ (library->getPresetOfGeneration (menuGeneration, 6), nullptr);

    library->rescan ({});
    ASSERT_TRUE (waitForAdoption (*library));
    // Index 1 exists in the new list as well, but the generation has moved on, so the old menu's
    // choice is refused.
    EXPECT_EQ (library->getPresetOfGeneration (menuGeneration, 1), nullptr);

    const auto before = events.currentChanges;
    library->presetFileChanged (library->getCurrentPreset()->file);
    EXPECT_EQ (events.currentChanges, before + 1) << "the current file announced again is told again";

    // Joining straight away means the announcement has returned before the checks, and the message
    // loop has not run since. What has changed by then was therefore done on the calling thread.
    std::thread host ([&] { library->presetFileChanged (root.file ("User/Mine/Alpha.SndPr")); });
    host.join();
    EXPECT_EQ (events.currentChanges, before + 1) << "a host thread's announcement waits for the message thread";
    EXPECT_EQ (library->getCurrentPreset()->name, "Alpha") << "the entry is current at once";
    // Running the loop delivers the notification that was held back.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return events.currentChanges == before + 2; }));
}

TEST_F (PresetsListTest, RemovingAUserTagRewritesExactlyTheFilesThatHeldIt)
{
    const auto library = makeLibrary();
    std::map<juce::String, juce::Time> written;
    for (auto* preset : library->getAllPresets())
    {
        // An hour in the past is far enough from now for any rewrite to show. The time is read
        // back from the file, because the file system may round what was set.
        preset->file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));
        written[preset->name] = preset->file.getLastModificationTime();
    }

    library->addValueToColumn ("UserTags", "warm");
    EXPECT_EQ (events.columns, juce::StringArray ("UserTags")) << "an existing value is still announced";

    library->removeValueFromColumn ("UserTags", "warm");

    // Reads the file afresh each time. The library's own entries lose the tag before their files
    // do and would end the wait too early.
    const auto fileHoldsWarm = [this] (const juce::String& path) {
        return OnePreset (root.file (path), root.get()).userTags.contains ("warm");
    };
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] {
        return ! fileHoldsWarm ("User/Mine/Alpha.SndPr") && ! fileHoldsWarm ("Factory/F/echo.SndPr");
    }));

    for (auto* preset : library->getAllPresets())
    {
        const auto rewritten = preset->file.getLastModificationTime() != written[preset->name];
        // The times show that files without the tag were left alone and not rewritten with the
        // same content.
        EXPECT_EQ (rewritten, preset->name == "Alpha" || preset->name == "echo") << preset->name;
        EXPECT_FALSE (preset->userTags.contains ("warm"));
        EXPECT_FALSE (OnePreset (preset->file, root.get()).userTags.contains ("warm"));
    }

    EXPECT_EQ (library->getAllValues ("UserTags"), juce::StringArray ("bright"));
}

TEST_F (PresetsListTest, AUserTagRemovalChangesTheEntriesAtOnceAndItsFilesEvenWhenTheLibraryGoesAndKeepsAnEditMadeMeanwhile)
{
    auto library = makeLibrary();
    library->removeValueFromColumn ("UserTags", "warm");

    // The loop has not run since the removal, so the entries must have changed within the call
    // itself.
    for (auto* preset : library->getAllPresets())
        EXPECT_FALSE (preset->userTags.contains ("warm")) << preset->name;

    for (auto* preset : library->getAllPresets())
        if (preset->name == "Alpha")
            preset->setRating (1); // while the files are being rewritten

    library.reset(); // what is still to be written is written first

    // With the library gone, the files are the only evidence. Alpha must show the edited rating of
    // 1 and echo its original 5, both without the tag.
    for (const auto* path : { "User/Mine/Alpha.SndPr", "Factory/F/echo.SndPr" })
    {
        const OnePreset stored (root.file (path), root.get());
        EXPECT_FALSE (stored.userTags.contains ("warm")) << path;
        EXPECT_EQ (stored.rating, juce::String (path).contains ("Alpha") ? 1 : 5) << path;
    }
}
