/*
 * Tests the browser that picks table files for six slots, 0 to 2 on the main oscillator side and 3
 * to 5 on the sampler side, in a column view and a tree view. A test lays out wave files, builds a
 * processor and a browser over them, then selects, steps, searches or changes folders. Folder
 * scans finish in the background, so settle() comes before a column is read. The folders of the
 * columns live in the processor's settings, which the fixture clears before and after use.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/browser/OscsTablesBrowserComponent.h"

#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/WavesTreeFixture.h"

#include <thread>
#include <tuple>

namespace
{
using pyx::test::runMessageLoopFor;
using pyx::test::runMessageLoopUntil;

// Keeps each reported choice as slot:name, so a whole run of choices can be compared as one
// string. Selections made from outside must leave it empty.
struct ChoiceRecorder : OscsTablesBrowserComponent::Listener
{
    void tableFileChosen (int slot, const juce::File& file) override { choices.add (juce::String (slot) + ":" + file.getFileName()); }
    juce::StringArray choices;
};

struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

class OscsTablesBrowserTest : public pyx::test::WavesTreeFixture
{
protected:
    juce::File mainOsc = waves.getChildFile ("Factory/Main Osc");
    juce::File samplerOsc = waves.getChildFile ("Factory/Sampler Osc");
    std::unique_ptr<PyxAudioProcessor> processor;
    std::unique_ptr<OscsTablesBrowserComponent> browser;
    ChoiceRecorder recorder;

    ~OscsTablesBrowserTest() override
    {
        // Members are destroyed in reverse order, which would take the recorder, still registered
        // as a listener, before the browser. The browser therefore goes first, while the synth and
        // settings it refers to still exist.
        browser.reset();

        // The processor is null when a test stops before makeBrowser. Otherwise the keys are
        // removed, so that no later test opens on this one's folders.
        if (processor != nullptr)
            for (const auto* key : { "waveDirColumn", "samplerDirColumn" })
                for (int n = 0; n < 6; ++n)
                    processor->settings.removeValue (key + juce::String (n));
    }

    // The processor reads the folder lists of the tree made so far.
    void makeBrowser (const std::function<void (juce::PropertiesFile&)>& prepareSettings = {})
    {
        processor = pyx::test::makeProcessor();
        auto& settings = processor->settings;

        // Clears the keys first, so a test starts from a first run unless prepareSettings stores
        // folders. Both have to happen before the browser is built, as it takes its columns from
        // these keys.
        for (const auto* key : { "waveDirColumn", "samplerDirColumn" })
            for (int n = 0; n < 6; ++n)
                settings.removeValue (key + juce::String (n));

        if (prepareSettings)
            prepareSettings (settings);

        browser = std::make_unique<OscsTablesBrowserComponent> (processor->synth, settings);
        browser->setBounds (0, 0, 632, 626);
        browser->addListener (&recorder);
        settle();
    }

    // The first loop run lets waiting messages start a scan, since isScanning() may still be false
    // right after an action; the last one lets the results reach the lists. A timeout fails the
    // test but returns only from this function, so the caller goes on.
    void settle()
    {
        runMessageLoopFor (20);
        ASSERT_TRUE (runMessageLoopUntil ([this] { return ! browser->isScanning(); }));
        runMessageLoopFor (40);
    }

    static juce::StringArray names (BrowserColumn& column)
    {
        juce::StringArray result;

        for (int i = 0; i < column.getNumEntries(); ++i)
            result.add (column.getList().getFile (i).getFileName());

        // Sorted without regard to case, so the checks do not depend on the order in which the
        // column lists its entries.
        result.sort (true);
        return result;
    }

    juce::String path (const juce::File& folder, const char* relative) const { return folder.getChildFile (relative).getFullPathName(); }
};

TEST (SimpleFileFilterTest, MatchesTheExtensionsInAnyCaseAndSearchesTheNameOnly)
{
    SimpleFileFilter filter ("test", ".wav;.aif;.wave;.aiff;.MSPr", false);
    filter.setSearchText ("org");

    // A file needs both a listed extension and the search text in its name: Organ.flac fails on
    // the first, Pad.wav on the second, and wav.org contains org only as its extension.
    const std::pair<const char*, bool> cases[] = {
        { "/t/Organ 1.wav", true }, { "/t/CYBORG.aif", true }, { "/t/Pad.wav", false },
        { "/t/Organ.flac", false }, { "/t/Organ.ogg", false }, { "/t/organ.MSPR", true },
        { "/t/Organ.mspr", true },  { "/t/Organ.MsPr", true }, { "/t/wav.org", false },
    };

    for (const auto& [file, suitable] : cases)
        EXPECT_EQ (filter.isFileSuitable (juce::File (file)), suitable) << file;

    ChangeCounter counter;
    filter.addChangeListener (&counter);
    filter.setSearchText ("org");
    filter.setSearchText ("pad");
    runMessageLoopFor (20);
    // A ChangeBroadcaster merges the changes sent before the loop runs, so the listener is called
    // once for all of them.
    EXPECT_EQ (counter.count, 1);
    filter.removeChangeListener (&counter);
}

TEST_F (OscsTablesBrowserTest, SearchFiltersTheFilesOfBothViewsAndKeepsTreeFolders)
{
    createFiles ({ "Factory/Main Osc/Organ/Organ 1.wav", "Factory/Main Osc/Organ/CYBORG.aif",
                   "Factory/Main Osc/Organ/Pad.wav", "Factory/Main Osc/Organ/Strings/Violin.wav",
                   "Factory/Main Osc/Organ/Drone.flac" });
    makeBrowser ([this] (juce::PropertiesFile& s) { s.setValue ("waveDirColumn0", path (mainOsc, "Organ")); });

    auto& tree = browser->getTreeView (0);
    // Selecting the file opens the Organ folder as the tree's second column, which is read below.
    ASSERT_TRUE (tree.selectFile (path (mainOsc, "Organ/Pad.wav")));
    settle();

    auto& column = *browser->getColumnView (0).columns[0];
    // Drone.flac is dropped for its extension, and the column view leaves out the Strings
    // sub-folder, which the tree column lists.
    EXPECT_EQ (names (column).joinIntoString ("|"), "CYBORG.aif|Organ 1.wav|Pad.wav");

    // The second argument makes the text box report the change, as typing would.
    browser->getSearchBox (false).setText ("org", true);
    settle();
    EXPECT_EQ (names (column).joinIntoString ("|"), "CYBORG.aif|Organ 1.wav");
    EXPECT_EQ (names (*tree.columns[1]).joinIntoString ("|"), "CYBORG.aif|Organ 1.wav|Strings");
    // The sampler side is not filtered.
    EXPECT_TRUE (browser->getSearchBox (true).getText().isEmpty());

    // Hiding the browser empties the search.
    browser->setVisible (true);
    // A component starts out invisible and setVisible reacts only to a change, so the browser has
    // to be shown before it can be hidden.
    browser->setVisible (false);
    settle();
    EXPECT_EQ (names (column).size(), 3);
}

TEST_F (OscsTablesBrowserTest, ADeepFileOpensItsChainSilentlyAndUnreachablePathsEndAtOnce)
{
    createFiles ({ "Factory/Main Osc/A/B/C/deep.wav", "Factory/Main Osc/A/top.wav" });
    makeBrowser();

    auto& tree = browser->getTreeView (0);
    ChangeCounter counter;
    tree.addChangeListener (&counter);

    EXPECT_TRUE (tree.selectFile (path (mainOsc, "A/B/C/deep.wav")));
    // One column each for Main Osc, A, B and C. They open at once, but their rows are filled by
    // scans, so the selected rows are read only after settle().
    EXPECT_EQ (tree.columns.size(), 4);
    settle();
    EXPECT_EQ (tree.columns[3]->getFileList().getSelectedFile (0).getFileName(), "deep.wav");
    EXPECT_EQ (tree.columns[2]->getFileList().getSelectedFile (0).getFileName(), "C");
    // Opening the chain from outside must not look like a choice by the user, so the tree sends no
    // change message.
    EXPECT_EQ (counter.count, 0);

    // Spelled in another case, outside every source, or a folder: false, and the path is current.
    for (const auto& unreachable : { path (mainOsc, "a/B/C/deep.wav"), path (mainOsc, "A/b/C/deep.wav"),
                                     juce::String ("/nowhere/deep.wav"), path (mainOsc, "A/B") })
    {
        EXPECT_FALSE (tree.selectFile (unreachable)) << unreachable;
        EXPECT_EQ (tree.currentFile, unreachable);
    }

    auto& columns = browser->getColumnView (0);
    EXPECT_FALSE (columns.selectFile ("/nowhere/deep.wav", true));
    // The first call fails to find the file but takes the path over, so repeating it finds the
    // path already current and returns true.
    EXPECT_TRUE (columns.selectFile ("/nowhere/deep.wav", true));
    tree.removeChangeListener (&counter);
}

TEST_F (OscsTablesBrowserTest, HdPathsShowTheirNormalFileAndReportsFromOtherThreadsWaitForTheMessageThread)
{
    createFiles ({ "Factory/Main Osc/Analog/Saw.wav", "Factory/Main Osc/HD/Analog/Saw.wav",
                   "Factory/Main Osc/hd/Analog/Saw.wav" });
    makeBrowser ([this] (juce::PropertiesFile& s) { s.setValue ("waveDirColumn0", path (mainOsc, "Analog")); });

    browser->selectTableFile (1, path (mainOsc, "HD/Analog/Saw.wav"));
    // The HD folder is dropped from the path and the normal file of the same name is shown. The
    // match is exact: a folder spelled hd, as below, is an ordinary one and keeps its path.
    EXPECT_EQ (browser->getColumnView (1).getCurrentFile(), path (mainOsc, "Analog/Saw.wav"));
    EXPECT_EQ (browser->getTreeView (1).currentFile, path (mainOsc, "Analog/Saw.wav"));

    browser->selectTableFile (1, path (mainOsc, "hd/Analog/Saw.wav"));
    EXPECT_EQ (browser->getColumnView (1).getCurrentFile(), path (mainOsc, "hd/Analog/Saw.wav"));

    // The browser was built after the processor, so it is the last listener the synth has. Calling
    // it directly from a thread imitates a report from outside the message thread.
    auto* asSynthListener = processor->synth.listeners.getListeners().getLast();
    std::thread loader ([&] { asSynthListener->oscillatorFileChanged (2, path (mainOsc, "Analog/Saw.wav"), false); });
    loader.join();
    // Checked before the loop runs: the report must not have touched the view yet.
    EXPECT_NE (browser->getColumnView (2).getCurrentFile(), path (mainOsc, "Analog/Saw.wav"));
    runMessageLoopFor (20);
    EXPECT_EQ (browser->getColumnView (2).getCurrentFile(), path (mainOsc, "Analog/Saw.wav"));
    EXPECT_TRUE (recorder.choices.isEmpty()) << recorder.choices.joinIntoString ("|");
}

TEST_F (OscsTablesBrowserTest, StepsWrapInATreeColumnAndCrossColumnsInTheColumnView)
{
    createFiles ({ "Factory/Main Osc/Analog/a1.wav", "Factory/Main Osc/Analog/a2.wav",
                   "Factory/Main Osc/Digital/d1.wav", "Factory/Main Osc/Digital/d2.wav" });
    makeBrowser ([this] (juce::PropertiesFile& s) {
        // Only the first and the last column hold files. The four between point to a folder that
        // does not exist, so a step has to cope with empty columns and still wrap around the whole
        // view.
        s.setValue ("waveDirColumn0", path (mainOsc, "Analog"));
        s.setValue ("waveDirColumn5", path (mainOsc, "Digital"));

        for (int n = 1; n < 5; ++n)
            s.setValue ("waveDirColumn" + juce::String (n), "/nowhere");
    });

    auto& columns = browser->getColumnView (0);
    browser->selectTableFile (0, path (mainOsc, "Analog/a1.wav"));
    settle();
    browser->selectTableFile (0, path (mainOsc, "Analog/a2.wav"));
    settle();

    // Column view: the last file of column 0 steps to column 1, empty here,
    // so the first file of the view is chosen; from column 5 back to column 0.
    recorder.choices.clear();
    browser->stepTableFile (0, 1);
    EXPECT_EQ (columns.getCurrentFile(), path (mainOsc, "Analog/a1.wav"));
    browser->selectTableFile (0, path (mainOsc, "Digital/d2.wav"));
    browser->stepTableFile (0, 1);
    EXPECT_EQ (columns.getCurrentFile(), path (mainOsc, "Analog/a1.wav"));
    // Backwards from the first file, the step wraps to the last file of column 5.
    browser->stepTableFile (0, -1);
    EXPECT_EQ (columns.getCurrentFile(), path (mainOsc, "Digital/d2.wav"));

    // Tree view: within its column, once the column lists both files.
    browser->getViewToggle().setToggleState (true, juce::sendNotificationSync);
    browser->selectTableFile (0, path (mainOsc, "Digital/d2.wav"));
    auto& tree = browser->getTreeView (0);
    // A step needs the column's entries, so wait until both files are listed.
    ASSERT_TRUE (runMessageLoopUntil ([&] {
        return tree.activeColumn != nullptr && tree.activeColumn->getNumEntries() == 2 && ! browser->isScanning();
    }));
    settle();
    // From the last file, d2, the step wraps to d1 in the same folder; the column view went on to
    // Analog/a1 from here.
    browser->stepTableFile (0, 1);
    EXPECT_EQ (tree.currentFile, path (mainOsc, "Digital/d1.wav"));

    // Four steps, four entries: the selectTableFile calls in between are not reported as choices.
    EXPECT_EQ (recorder.choices.joinIntoString ("|"), "0:a1.wav|0:a1.wav|0:d2.wav|0:d1.wav");
}

// A tree column lists its sub-folders beside its files: a step passes over
// them to the next file, both ways, and the chain of columns stays open.
TEST_F (OscsTablesBrowserTest, TreeStepsPassOverFolderEntriesToTheNextFile)
{
    createFiles ({ "Factory/Main Osc/Analog/a1.wav", "Factory/Main Osc/Analog/a2.wav",
                   "Factory/Main Osc/Analog/Deep/d1.wav", "Factory/Main Osc/Analog/More/m1.wav" });
    makeBrowser();
    browser->getViewToggle().setToggleState (true, juce::sendNotificationSync);

    auto& tree = browser->getTreeView (0);
    browser->selectTableFile (0, path (mainOsc, "Analog/a2.wav"));
    ASSERT_TRUE (runMessageLoopUntil ([&] {
        // Two files and two folders make the four entries.
        return tree.activeColumn != nullptr && tree.activeColumn->getNumEntries() == 4 && ! browser->isScanning();
    }));
    settle();
    const auto columns = tree.columns.size();

    // Starting on a2, a step forward wraps to a1 and the next returns to a2; the two steps back go
    // the same round. Landing on Deep or More would show up as a wrong path or as a changed number
    // of columns.
    for (const auto& [step, expected] : { std::pair { 1, "Analog/a1.wav" }, std::pair { 1, "Analog/a2.wav" },
                                          std::pair { -1, "Analog/a1.wav" }, std::pair { -1, "Analog/a2.wav" } })
    {
        browser->stepTableFile (0, step);
        settle();
        EXPECT_EQ (tree.currentFile, path (mainOsc, expected)) << step;
        EXPECT_EQ (tree.columns.size(), columns) << step;
    }
}

// A fresh install: the factory content the build writes fills every column
// the browser opens on, each with a few files.
TEST_F (OscsTablesBrowserTest, TheFactoryContentFillsEveryDefaultColumn)
{
    const auto staged = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory");
    // Copied before makeBrowser, because the processor reads its folder lists when it is made.
    ASSERT_TRUE (staged.copyDirectoryTo (waves.getChildFile ("Factory")));
    makeBrowser();

    // Four columns are checked on the main side and all six on the sampler side; slot is the first
    // slot of each side, whose column view stands for the others.
    for (const auto [samplerSide, columns, slot] : { std::tuple { false, 4, 0 }, std::tuple { true, 6, 3 } })
    {
        for (int n = 0; n < columns; ++n)
        {
            EXPECT_GT (browser->getDirCombo (samplerSide, n).getSelectedId(), 0) << samplerSide << " column " << n;

            auto& column = *browser->getColumnView (slot).columns[n];
            EXPECT_GE (column.getNumEntries(), 4) << column.getFolder().getFullPathName();
        }
    }

    // Every factory table is in a folder some default column lists.
    juce::StringArray listedFolders;

    for (auto* column : browser->getColumnView (0).columns)
        listedFolders.add (column->getFolder().getFullPathName());

    // Searches all sub-folders. Tables directly in an HD folder are left out, since the browser
    // never offers such a folder as a column.
    for (const auto& table : mainOsc.findChildFiles (juce::File::findFiles, true, "*.wav"))
        if (table.getParentDirectory().getFileName() != "HD")
            EXPECT_TRUE (listedFolders.contains (table.getParentDirectory().getFullPathName()))
                << table.getFullPathName();
}

TEST_F (OscsTablesBrowserTest, FirstRunWritesTheColumnDefaultsAndAChoiceWritesItsKey)
{
    createFiles ({ "Factory/Main Osc/3D Wavetables/t.wav", "Factory/Main Osc/PYX Legacy/t.wav",
                   "Factory/Main Osc/Analog/t.wav", "Factory/Main Osc/Digital/t.wav",
                   "Factory/Main Osc/Digital/HD/t.wav", "User/Main Osc/Analog/u.wav" });

    // The temporary string lives until the end of the whole statement, so the raw pointer is valid
    // for the duration of the call.
    for (const auto* name : { "Single", "Noise", "Punch", "Vocals", "Vox Chops", "Chords" })
        createFiles ({ (juce::String ("Factory/Sampler Osc/") + name + "/s.wav").toRawUTF8() });

    makeBrowser();
    auto& settings = processor->settings;
    EXPECT_EQ (settings.getValue ("waveDirColumn2"), path (mainOsc, "Analog"));
    // Asked separately, since getValue would also return an empty string for a key that was never
    // written.
    EXPECT_TRUE (settings.containsKey ("waveDirColumn4"));
    EXPECT_EQ (settings.getValue ("waveDirColumn4"), "");
    EXPECT_EQ (settings.getValue ("samplerDirColumn5"), path (samplerOsc, "Chords"));

    juce::StringArray texts;

    for (int n = 0; n < 6; ++n)
        texts.add (browser->getDirCombo (true, n).getText());

    // The combos show the folder names in capitals, while the settings keep the full path as it is
    // on disk.
    EXPECT_EQ (texts.joinIntoString ("|"), "SINGLE|NOISE|PUNCH|VOCALS|VOX CHOPS|CHORDS");
    EXPECT_EQ (browser->getDirCombo (false, 4).getSelectedId(), 0);
    EXPECT_EQ (browser->getDirCombo (false, 4).getTextWhenNothingSelected(), "Select Directory");

    // The user's Analog has its own id; HD is never offered.
    auto& combo = browser->getDirCombo (false, 2);
    // Ids are positions in the folder list plus one, because a ComboBox uses 0 for no selection. A
    // folder that is not found gives -1 + 1 = 0, which the next line catches.
    const auto userAnalog = processor->synth.mainOscFolderList.indexOf (waves.getChildFile ("User/Main Osc/Analog")) + 1;
    ASSERT_GT (userAnalog, 0);
    int hdItems = 0;

    // The second argument takes the iterator into sub-menus too, so an HD entry at any depth would
    // be counted.
    for (juce::PopupMenu::MenuItemIterator it (*combo.getRootMenu(), true); it.next();)
        hdItems += it.getItem().text == "HD" ? 1 : 0;

    EXPECT_EQ (hdItems, 0);

    combo.setSelectedId (userAnalog, juce::sendNotificationSync);
    EXPECT_EQ (settings.getValue ("waveDirColumn2"), waves.getChildFile ("User/Main Osc/Analog").getFullPathName());

    // One combo serves a whole side: the choice moves column 2 of all three main oscillator slots.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ (browser->getColumnView (slot).columns[2]->getFolder(), waves.getChildFile ("User/Main Osc/Analog"));
}

TEST_F (OscsTablesBrowserTest, AMissingFolderKeepsEveryStoredChoiceAndARescanKeepsTheChosenFolder)
{
    createFiles ({ "Factory/Main Osc/Analog/t.wav", "Factory/Sampler Osc/Punch/p.wav" });
    const auto missing = path (mainOsc, "Gone");
    makeBrowser ([&] (juce::PropertiesFile& s) {
        s.setValue ("waveDirColumn0", missing);
        s.setValue ("waveDirColumn1", path (mainOsc, "Analog"));
        s.setValue ("samplerDirColumn0", path (samplerOsc, "Punch"));
    });

    auto& settings = processor->settings;
    // Writing any key makes the settings report a change, but only if the value differs from the
    // stored one, hence the random number. The browser must not answer by overwriting the missing
    // folder.
    settings.setValue ("unrelatedKey", juce::Random().nextInt());
    settle();
    EXPECT_EQ (settings.getValue ("waveDirColumn0"), missing);
    EXPECT_EQ (settings.getValue ("waveDirColumn1"), path (mainOsc, "Analog"));
    // The combo shows no selection for the missing folder, while its stored path stays for the
    // time the folder returns.
    EXPECT_EQ (browser->getDirCombo (false, 0).getSelectedId(), 0);
    EXPECT_EQ (browser->getColumnView (0).columns[1]->getFolder(), mainOsc.getChildFile ("Analog"));

    // A folder sorted ahead of the chosen one appears; the column keeps Punch.
    createFiles ({ "Factory/Sampler Osc/Bass/b.wav" });
    browser->setAdditionalFolders ({}, true);
    settle();
    // Shows that the rescan did find Bass. It sorts ahead of Punch, so a column that remembered
    // its position instead of its folder would now show Bass.
    EXPECT_EQ (processor->synth.samplerFolderList.size(), 2);

    for (int slot = 3; slot < 6; ++slot)
        EXPECT_EQ (browser->getColumnView (slot).columns[0]->getFolder(), samplerOsc.getChildFile ("Punch"));

    EXPECT_EQ (browser->getDirCombo (true, 0).getText(), "PUNCH");
    EXPECT_EQ (settings.getValue ("samplerDirColumn0"), path (samplerOsc, "Punch"));
    // Not one of the column keys the fixture removes, so the test clears it itself.
    settings.removeValue ("unrelatedKey");
}

TEST_F (OscsTablesBrowserTest, TabButtonsChooseTheVisibleViewsAndTheColumnsSitOnSixths)
{
    makeBrowser();

    browser->getViewToggle().setToggleState (true, juce::sendNotificationSync);
    browser->getTabButton (1).setToggleState (true, juce::sendNotificationSync);

    // With the toggle on, the tree of the chosen slot is the only view showing, out of the twelve.
    for (int slot = 0; slot < 6; ++slot)
    {
        EXPECT_EQ (browser->getTreeView (slot).isVisible(), slot == 1) << slot;
        EXPECT_FALSE (browser->getColumnView (slot).isVisible()) << slot;
    }

    EXPECT_TRUE (browser->getSearchBox (false).isVisible());
    EXPECT_FALSE (browser->getDirCombo (false, 0).isVisible());

    browser->getViewToggle().setToggleState (false, juce::sendNotificationSync);
    // Tab 3 is the first sampler slot, so the combos and the search box change over to the sampler
    // side with it.
    browser->getTabButton (3).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (browser->getSelectedSlot(), 3);
    EXPECT_TRUE (browser->getColumnView (3).isVisible());
    EXPECT_TRUE (browser->getDirCombo (true, 5).isVisible());
    EXPECT_FALSE (browser->getDirCombo (false, 5).isVisible());
    EXPECT_TRUE (browser->getSearchBox (true).isVisible());

    // Each list takes its whole sixth (its rows keep the scroll-bar lane
    // free), the last one what is left.
    auto& view = browser->getColumnView (3);
    view.setSize (600, 300);
    // A sixth of 600 is 100 px and the first list starts at 10, so the last starts at 10 + 5 * 100
    // = 510 and has only 90 px left.
    EXPECT_EQ (view.columns[0]->getBounds(), juce::Rectangle<int> (10, 0, 100, 246));
    EXPECT_EQ (view.columns[5]->getBounds(), juce::Rectangle<int> (510, 0, 90, 246));
}
} // namespace
