#include "effects/rack/EffectTypes.h"
#include "support/FxEditorRig.h"
#include "support/MessageLoop.h"
#include "support/TestAudioFiles.h"
#include "ui/effects/editors/convolution/ConvolutionEditor.h"

namespace
{
struct ConvolutionEditorFixture : public ::testing::Test
{
    ~ConvolutionEditorFixture() override { folder.deleteRecursively(); }

    juce::File writeImpulse (const juce::String& path)
    {
        auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        return pyx::test::writeMonoFile (file, { 1.0f, 0.5f, 0.25f });
    }

    // The menu's entries as "sub-menu/text=id", in menu order.
    static juce::StringArray entriesOf (juce::ComboBox& box)
    {
        juce::StringArray entries;
        for (juce::PopupMenu::MenuItemIterator banks (*box.getRootMenu()); banks.next();)
            if (auto* bank = banks.getItem().subMenu.get())
                for (juce::PopupMenu::MenuItemIterator item (*bank); item.next();)
                    entries.add (banks.getItem().text + "/" + item.getItem().text + "=" + juce::String (item.getItem().itemID));
        return entries;
    }

    // The scan the editors made so far asked for has delivered its list.
    static void waitForTheImpulseList()
    {
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([] { return ! ImpulseFileIndex::getInstance()->isRefreshing(); }));
    }

    const juce::File folder = ConvolutionAudioProcessor::getImpulseFolder();
    pyx::test::FxEditorRig rig;
};
} // namespace

// Each impulse sits in the sub-menu of its bank, at any depth; the banks come
// in the order Factory, DLC, User; a file outside the banks gets no entry,
// nor does one behind a linked folder. Extensions match in any case. An
// entry's id is the file's place in the list + 1.
TEST_F (ConvolutionEditorFixture, TheMenuListsTheImpulsesByBank)
{
    writeImpulse ("User/Mine.aiff");
    writeImpulse ("User/Loud.WAV");
    writeImpulse ("Factory/Rooms/Small Room.wav");
    writeImpulse ("DLC/Pack/Cave.wav");
    writeImpulse ("Loose.wav");
    folder.getChildFile ("Factory/Notes.txt").replaceWithText ("not an impulse");
    const auto outside = pyx::test::makeTestFolder ("OutsideImpulses");
    pyx::test::writeMonoFile (outside.getChildFile ("Elsewhere.wav"), { 1.0f });
    ASSERT_TRUE (outside.createSymbolicLink (folder.getChildFile ("Factory/Linked"), true));

    ConvolutionEditor editor (rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution));
    waitForTheImpulseList();
    const auto& files = editor.getImpulseFiles();
    ASSERT_EQ (files.size(), 5);
    const auto entryOf = [&] (const char* bank, const char* text, const juce::String& path)
    { return juce::String (bank) + "/" + text + "=" + juce::String (files.indexOf (folder.getChildFile (path)) + 1); };

    auto entries = entriesOf (editor.getFilesMenu());
    EXPECT_EQ (entries[0], entryOf ("Factory", "Small Room", "Factory/Rooms/Small Room.wav"));
    EXPECT_EQ (entries[1], entryOf ("DLC", "Cave", "DLC/Pack/Cave.wav"));
    entries.removeRange (0, 2);
    entries.sort (false);
    EXPECT_EQ (entries.joinIntoString ("|"),
               entryOf ("User", "Loud", "User/Loud.WAV") + "|" + entryOf ("User", "Mine", "User/Mine.aiff"));
    EXPECT_EQ (editor.getFilesMenu().getTextWhenNothingSelected(), "Select Impulse...");
    EXPECT_EQ (editor.getFilesMenu().getName(), "convolutionFilesMenu");
    outside.deleteRecursively();
}

// Choosing an entry loads its file; the menu then shows the module's impulse,
// and an id outside the list loads nothing.
TEST_F (ConvolutionEditorFixture, ChoosingAnEntryLoadsItsImpulse)
{
    const auto cave = writeImpulse ("DLC/Cave.wav");
    writeImpulse ("Factory/Hall.wav");
    auto& module = rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution);
    ConvolutionEditor editor (module);
    waitForTheImpulseList();
    const auto id = editor.getImpulseFiles().indexOf (cave) + 1;

    editor.getFilesMenu().setSelectedId (id, juce::sendNotificationSync);
    EXPECT_EQ (module.getCurrentImpulse(), cave);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor.getFilesMenu().getText() == "Cave"; }));

    for (auto outside : { 0, 99 })
    {
        editor.impulseChosen (outside);
        EXPECT_EQ (module.getCurrentImpulse(), cave) << outside;
    }

    ConvolutionEditor reopened (module);
    waitForTheImpulseList();
    EXPECT_EQ (reopened.getFilesMenu().getSelectedId(), id);
}

// A file that will not load is reported; the module keeps its impulse and
// the menu goes back to showing it.
TEST_F (ConvolutionEditorFixture, AnImpulseThatFailsToLoadIsReportedAndTheMenuShowsThePlayingOne)
{
    const auto cave = writeImpulse ("DLC/Cave.wav");
    const auto broken = folder.getChildFile ("User/Broken.wav");
    broken.getParentDirectory().createDirectory();
    ASSERT_TRUE (broken.replaceWithText ("not audio"));
    auto& module = rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution);
    ConvolutionEditor editor (module);
    waitForTheImpulseList();
    juce::StringArray reports;
    editor.reportFailure = [&] (const juce::String& title, const juce::String& message) { reports.add (title + ": " + message); };

    editor.getFilesMenu().setSelectedId (editor.getImpulseFiles().indexOf (cave) + 1, juce::sendNotificationSync);
    editor.getFilesMenu().setSelectedId (editor.getImpulseFiles().indexOf (broken) + 1, juce::sendNotificationSync);
    EXPECT_EQ (module.getCurrentImpulse(), cave);
    EXPECT_EQ (editor.getFilesMenu().getText(), "Cave");
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].startsWith ("Impulse Not Loaded: ") && reports[0].contains ("Broken.wav")) << reports[0];
}

// Without impulse files the menu has no entries and says so.
TEST_F (ConvolutionEditorFixture, AnEmptyImpulseFolderLeavesTheMenuWithoutEntries)
{
    folder.createDirectory();
    ConvolutionEditor editor (rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution));
    waitForTheImpulseList();
    EXPECT_EQ (editor.getFilesMenu().getNumItems(), 0);
    EXPECT_EQ (editor.getFilesMenu().getRootMenu()->getNumItems(), 0);
    EXPECT_EQ (editor.getFilesMenu().getTextWhenNoChoicesAvailable(), "No Impulse Found");
}

// The list is read off the message thread and shared: an editor made after
// an impulse was added shows the list as last scanned at once, and the new
// file reaches it and every other open editor once the scan it asked for is in.
TEST_F (ConvolutionEditorFixture, AnAddedImpulseReachesEveryEditorFromAScanOffTheMessageThread)
{
    writeImpulse ("User/Before.wav");
    auto& module = rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution);
    ConvolutionEditor first (module);
    waitForTheImpulseList();
    ASSERT_EQ (first.getImpulseFiles(), juce::Array<juce::File> { folder.getChildFile ("User/Before.wav") });

    const auto added = writeImpulse ("User/Added.wav");
    ConvolutionEditor second (module);
    EXPECT_FALSE (second.getImpulseFiles().contains (added)) << "the message thread did not scan";
    EXPECT_EQ (entriesOf (second.getFilesMenu()), entriesOf (first.getFilesMenu()));

    waitForTheImpulseList();
    for (auto* editor : { &first, &second })
    {
        EXPECT_EQ (editor->getImpulseFiles().size(), 2);
        EXPECT_TRUE (entriesOf (editor->getFilesMenu()).contains ("User/Added=" + juce::String (editor->getImpulseFiles().indexOf (added) + 1)));
    }
}
