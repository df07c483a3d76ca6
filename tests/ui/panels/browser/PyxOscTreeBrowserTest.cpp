/*
 * Runs two kinds of folder browser against a temporary tree on disk and checks which columns they
 * open, what those columns list and which choices they announce. The fixture supplies the tree's
 * root, a filter and one scanning thread; a test creates its files first, builds a view on them,
 * then chooses files or rows as code or a user would. Lists fill on the scanning thread and
 * changes arrive through the message loop, so the loop has to run between a choice and the check
 * of its effect.
 */
#include "ui/panels/browser/PyxOscColumnBrowser.h"
#include "ui/panels/browser/PyxOscTreeBrowser.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using pyx::test::runMessageLoopFor;
using pyx::test::runMessageLoopUntil;

struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

struct FolderRequests : PyxOscTreeBrowser::Listener
{
    void addFolderRequested (PyxOscTreeBrowser*) override { ++adds; }
    void removeFolderRequested (PyxOscTreeBrowser*, int index) override { removed.add (index); }
    int adds = 0;
    juce::Array<int> removed;
};

// Two views over a temporary folder tree, their lists scanning on one thread.
class BrowserViewsTest : public ::testing::Test
{
protected:
    BrowserViewsTest()
    {
        // Process ids are reused, so a folder left by a run that ended early could still be here
        // and its files would turn up in the lists.
        root.deleteRecursively();
        thread.startThread (juce::Thread::Priority::low);
    }

    ~BrowserViewsTest() override
    {
        // Stopping comes before deleting, so that no scan walks a tree that is disappearing. The
        // views are locals of the test body and are already gone by now.
        thread.stopThread (2000);
        root.deleteRecursively();
    }

    // The files are created empty, so the tests rest on names and folders alone. A failed ASSERT
    // returns from this helper only, and the test body carries on.
    void createFiles (std::initializer_list<const char*> relativePaths)
    {
        for (const auto* relative : relativePaths)
        {
            const auto file = root.getChildFile (relative);
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.create());
        }
    }

    template <typename Columns>
    void settle (Columns& columns)
    {
        // Lets a pending choice open its columns and start their scans. Without this wait the
        // check below could find nothing loading and pass before the work had begun.
        runMessageLoopFor (20);
        ASSERT_TRUE (runMessageLoopUntil ([&columns] {
            for (auto* column : columns)
                if (column->getList().isStillLoading())
                    return false;
            return true;
        }));
        // The end of a scan still has to reach the list through messages; this gives rows and
        // selection time to catch up before the caller reads them.
        runMessageLoopFor (40);
    }

    // Joins the names in list order, so that one comparison covers content, order and number: the
    // file a.wav followed by the folder Sub gives "a.wav|Sub", and a column without entries gives
    // an empty string.
    static juce::String names (BrowserColumn& column)
    {
        juce::StringArray result;

        for (int i = 0; i < column.getNumEntries(); ++i)
            result.add (column.getList().getFile (i).getFileName());

        return result.joinIntoString ("|");
    }

    juce::String path (const char* relative) const { return root.getChildFile (relative).getFullPathName(); }

    // The process id keeps test processes that run at the same time out of each other's trees.
    const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pyx-browser-views-" + juce::String (::getpid()));
    juce::TimeSliceThread thread { "test lists" };
    SimpleFileFilter filter { "tree", ".wav;.aif;.wave;.aiff;.MSPr", true };
};

TEST_F (BrowserViewsTest, FoldersWithHdVariantsOrPatchesListTheirFilesOnlyAndEmptyFoldersSaySo)
{
    // Analog has an HD folder beside its file and Multi holds a patch, so their subfolders must
    // stay hidden; Plain has neither and lists Sub as well. The filter does not accept notes.txt,
    // so Src/Empty has to show as empty although it contains a file.
    createFiles ({ "Src/Analog/Saw.wav", "Src/Analog/HD/Saw.wav", "Src/Multi/Piano.mspr", "Src/Multi/Parts/p.wav",
                   "Src/Plain/a.wav", "Src/Plain/Sub/b.wav", "Src/Empty/notes.txt" });
    PyxOscTreeBrowser view (filter, thread);
    view.setSize (600, 400);
    view.setSourceFolders (path ("Src"), path ("User"), path ("DLC"));

    const std::pair<const char*, const char*> cases[] = {
        { "Src/Analog/Saw.wav", "Saw.wav" },
        { "Src/Multi/Piano.mspr", "Piano.mspr" },
        { "Src/Plain/a.wav", "a.wav|Sub" },
    };

    for (const auto& [file, listed] : cases)
    {
        EXPECT_TRUE (view.selectFile (path (file))) << file;
        settle (view.columns);
        EXPECT_EQ (names (*view.columns.getLast()), listed) << file;
        EXPECT_EQ (view.columns.getLast()->getFileList().getSelectedFile (0).getFullPathName(), path (file));
    }

    // The row already chosen changes nothing; chosen anew it opens its one column.
    view.sourcesList.selectRow (0);
    runMessageLoopFor (20);
    // The last case left two columns open, Src and Src/Plain, and both must survive.
    EXPECT_EQ (view.columns.size(), 2);
    view.sourcesList.deselectAllRows();
    view.sourcesList.selectRow (0);
    runMessageLoopFor (20);
    ASSERT_EQ (view.columns.size(), 1);
    settle (view.columns);
    view.columns[0]->getFileList().setSelectedFile (root.getChildFile ("Src/Empty"));
    settle (view.columns);
    ASSERT_EQ (view.columns.size(), 2);
    EXPECT_TRUE (view.columns[1]->emptyLabel.isVisible());
    EXPECT_EQ (view.columns[1]->emptyLabel.getText(), "(empty)");
}

TEST_F (BrowserViewsTest, ChoicesReplaceTheColumnsToTheRightAndAFileIsAnnouncedOnce)
{
    createFiles ({ "Src/A/B/C/c.wav", "Src/A/B/b.wav", "Src/A/X/x.wav" });
    PyxOscTreeBrowser view (filter, thread);
    view.setSize (600, 400);
    view.setSourceFolders (path ("Src"), path ("User"), path ("DLC"));
    ChangeCounter counter;
    view.addChangeListener (&counter);

    ASSERT_TRUE (view.selectFile (path ("Src/A/B/C/c.wav")));
    settle (view.columns);
    // One column for each folder on the way to the file: Src, A, B and C.
    ASSERT_EQ (view.columns.size(), 4);

    // A folder chosen in the second column closes the two right of it and opens one.
    view.columns[1]->getFileList().setSelectedFile (root.getChildFile ("Src/A/X"));
    runMessageLoopFor (20);
    // Of four columns the two right of the second close and one opens for X: 4 - 2 + 1 = 3.
    ASSERT_EQ (view.columns.size(), 3);
    EXPECT_EQ (view.columns[2]->getFolder(), root.getChildFile ("Src/A/X"));
    settle (view.columns);

    view.columns[2]->getFileList().setSelectedFile (root.getChildFile ("Src/A/X/x.wav"));
    runMessageLoopFor (20);
    EXPECT_EQ (view.currentFile, path ("Src/A/X/x.wav"));
    view.columns[2]->getFileList().setSelectedFile (root.getChildFile ("Src/A/X/x.wav"));
    runMessageLoopFor (20);
    // The total since the listener was added is one, so neither selectFile nor the choice of a
    // folder was announced, and the repeated choice of x.wav added nothing.
    EXPECT_EQ (counter.count, 1);

    // Choosing the source row again replaces every column by its one.
    view.sourcesList.deselectAllRows();
    view.sourcesList.selectRow (0);
    runMessageLoopFor (20);
    EXPECT_EQ (view.columns.size(), 1);
    // The counter is declared after the view and so is destroyed first; the view must not keep a
    // pointer to it.
    view.removeChangeListener (&counter);
}

TEST_F (BrowserViewsTest, UserFolderRequestsGoToTheListenersAndUserFilesOpenOnlyTheirFolder)
{
    createFiles ({ "Mine/Deep/d.wav" });
    PyxOscTreeBrowser view (filter, thread);
    FolderRequests requests;
    view.addListener (&requests);
    view.setSourceFolders (path ("Src"), path ("User"), path ("DLC"));
    view.userFoldersList.setItems ({ path ("Mine") });

    // The file lies in a subfolder of the user folder, yet a single column opens and the result is
    // false, while the matching row 0 of the user list is marked.
    EXPECT_FALSE (view.selectFile (path ("Mine/Deep/d.wav")));
    EXPECT_EQ (view.columns.size(), 1);
    EXPECT_EQ (view.userFoldersList.selectedIndex, 0);

    // triggerClick posts the click as a message, so the listener hears of it only once the loop
    // runs.
    view.addFolderButton.triggerClick();
    runMessageLoopFor (20);
    // The first argument is the menu's result. JUCE reports 0 for a menu dismissed without a
    // choice, so of these two calls just the first may ask for the removal of folder 0.
    view.userFoldersList.removeMenuResult (1, 0);
    view.userFoldersList.removeMenuResult (0, 0);
    EXPECT_EQ (requests.adds, 1);
    EXPECT_EQ (requests.removed, juce::Array<int> { 0 });
}

TEST_F (BrowserViewsTest, AColumnGivenTheCurrentFilesFolderSelectsItSilentlyOnceScanned)
{
    createFiles ({ "Col/one.wav", "Col/two.wav" });
    SimpleFileFilter columnFilter ("columns", ".wav", false);
    PyxOscColumnBrowser view (columnFilter, thread);
    ChangeCounter counter;
    view.addChangeListener (&counter);

    EXPECT_FALSE (view.selectFile (path ("Col/two.wav"), true));
    // The same path again gives true, because the first call has made it the current file even
    // though no column shows its folder yet.
    EXPECT_TRUE (view.selectFile (path ("Col/two.wav"), true));
    // The current file's folder arrives after the file was chosen, so two.wav can be selected only
    // when the scan has listed it.
    view.setColumnDirectory (3, root.getChildFile ("Col"));
    settle (view.columns);
    const auto selectedName = [&view] { return view.columns[3]->getFileList().getSelectedFile (0).getFileName(); };
    // On a machine whose cores are all taken the reselection may land later.
    runMessageLoopUntil ([&] { return selectedName() == "two.wav"; });
    EXPECT_EQ (selectedName(), "two.wav");

    // A user's pick is announced; picking it again is not.
    view.columns[3]->getFileList().setSelectedFile (root.getChildFile ("Col/one.wav"));
    runMessageLoopUntil ([&counter] { return counter.count > 0; });
    view.columns[3]->getFileList().setSelectedFile (root.getChildFile ("Col/one.wav"));
    runMessageLoopFor (20);
    EXPECT_EQ (view.getCurrentFile(), path ("Col/one.wav"));
    // One announcement in all: the user's pick of one.wav. The earlier reselection of two.wav
    // would have raised the count to two.
    EXPECT_EQ (counter.count, 1);
    view.removeChangeListener (&counter);
}
} // namespace
