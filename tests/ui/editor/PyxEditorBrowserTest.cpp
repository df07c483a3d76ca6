/*
 * Drives the tables browser through a real processor and editor: buttons open it and switch its
 * tabs, and user folders are added, listed and removed. The folder lists are kept in the
 * processor's settings as text joined by semicolons. The editor writes them at once, while the
 * browser's tree views follow later on the message thread, so the tests run the loop before they
 * look at the views.
 */
#include "ui/editor/PyxEditor.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
using pyx::test::findNamed;
using pyx::test::runMessageLoopFor;
using pyx::test::runMessageLoopUntil;

struct PyxEditorBrowserTest : public ::testing::Test
{
    PyxEditorBrowserTest()
    {
        // The settings can hold folders from an earlier test, so they are cleared before the
        // editor is built and can read them.
        for (const auto* key : { "additionalWaveTableFolders", "additionalSamplerFolders" })
            processor->settings.removeValue (key);

        folder.createDirectory();
        editor = std::make_unique<PyxEditor> (*processor);
        runMessageLoopFor (50);
    }

    ~PyxEditorBrowserTest() override
    {
        // The editor goes first, so the removals below no longer reach its browser.
        editor.reset();

        for (const auto* key : { "additionalWaveTableFolders", "additionalSamplerFolders" })
            processor->settings.removeValue (key);

        folder.deleteRecursively();
    }

    // Declared before the editor, which is built from it, and therefore destroyed after it.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    // Outside the library, and one per test process: ctest runs this fixture's tests side by side.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("pyx-user-tables-" + juce::String (::getpid()));
    std::unique_ptr<PyxEditor> editor;
};

TEST_F (PyxEditorBrowserTest, AnOscillatorsTableButtonOpensTheBrowserOnItsSlotAndTheTabsFollowEachOther)
{
    auto& browser = editor->getTablesBrowser();
    EXPECT_EQ (findNamed<OscsTablesBrowserComponent> (*editor, "TablesBrowser"), &browser);
    EXPECT_FALSE (browser.isVisible());

    auto* tableButton = findNamed<juce::Button> (*editor->oscillators.panels[1], "oscWavetableComboBox");
    ASSERT_NE (tableButton, nullptr);
    tableButton->triggerClick();
    runMessageLoopFor (100);
    EXPECT_TRUE (browser.isVisible());
    EXPECT_EQ (browser.getSelectedSlot(), 1);
    EXPECT_EQ (editor->oscillators.current, 1);

    // The browser's sampler tab shows that sampler's panel.
    browser.getTabButton (5).triggerClick();
    runMessageLoopFor (100);
    // The sampler tabs start at 3, so tab 5 is sampler 5 - 3 = 2.
    EXPECT_EQ (editor->samplers.current, 2);
    EXPECT_TRUE (editor->samplers.panels[2]->isVisible());

    browser.getCloseButton().triggerClick();
    runMessageLoopFor (50);
    EXPECT_FALSE (browser.isVisible());
}

TEST_F (PyxEditorBrowserTest, UserFoldersAreKeptInTheSettingsAndReachTheTreeViews)
{
    auto& browser = editor->getTablesBrowser();
    auto& settings = processor->settings;

    // Adding the same folder twice must store it once, and a folder that does not exist is
    // refused, so the wavetable setting is one path without a semicolon and the sampler setting
    // stays empty.
    editor->userFolderChosen (folder, false);
    editor->userFolderChosen (folder, false);
    editor->userFolderChosen (folder.getChildFile ("missing"), true);
    EXPECT_EQ (settings.getValue ("additionalWaveTableFolders"), folder.getFullPathName());
    EXPECT_EQ (settings.getValue ("additionalSamplerFolders"), "");

    // The browser hears the settings change on the message thread.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return browser.getTreeView (2).userFoldersList.items.size() == 1; }));
    EXPECT_EQ (browser.getAdditionalWaveFolders(), juce::Array<juce::File> { folder });
    EXPECT_EQ (browser.getTreeView (2).userFoldersList.items, juce::StringArray { folder.getFullPathName() });
    EXPECT_TRUE (browser.getTreeView (3).userFoldersList.items.isEmpty());

    // Only row 0 exists, so the first call lies past the end and the second takes the entry.
    editor->removeUserFolder (1, false);
    editor->removeUserFolder (0, false);
    EXPECT_EQ (settings.getValue ("additionalWaveTableFolders"), "");
    EXPECT_TRUE (runMessageLoopUntil ([&] { return browser.getTreeView (0).userFoldersList.items.isEmpty(); }));
}

TEST_F (PyxEditorBrowserTest, RemoveFolderTakesTheListedFolderWhenTheSettingsHoldARelativeEntry)
{
    auto& settings = processor->settings;
    const auto first = folder.getChildFile ("First"), second = folder.getChildFile ("Second");
    settings.setValue ("additionalSamplerFolders", "relative/Samples;" + first.getFullPathName() + ";" + second.getFullPathName());
    // The relative entry is left out of the list, so rows and stored positions differ by one: row
    // 0 is First, the second entry of the text. The extra parentheses keep the macro from
    // splitting the braces at the comma.
    ASSERT_EQ (editor->readUserFolders (true), (juce::Array<juce::File> { first, second }));

    // The list shows First at row 0; removing that row keeps the entry it does not show.
    editor->removeUserFolder (0, true);
    EXPECT_EQ (settings.getValue ("additionalSamplerFolders"), "relative/Samples;" + second.getFullPathName());

    // Second is now row 0 of the list but position 1 of the stored text, so a row applied straight
    // to the text would delete it.
    editor->removeUserFolder (1, true); // past the list: nothing goes
    EXPECT_EQ (settings.getValue ("additionalSamplerFolders"), "relative/Samples;" + second.getFullPathName());
}
} // namespace
