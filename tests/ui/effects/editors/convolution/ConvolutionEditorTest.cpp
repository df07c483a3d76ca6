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

    const juce::File folder = ConvolutionAudioProcessor::getImpulseFolder();
    pyx::test::FxEditorRig rig;
};
} // namespace

// Each impulse sits in the sub-menu of its bank, at any depth; the banks come
// in the order Factory, DLC, User; a file outside the banks gets no entry.
// An entry's id is the file's place in the list + 1.
TEST_F (ConvolutionEditorFixture, TheMenuListsTheImpulsesByBank)
{
    writeImpulse ("User/Mine.aiff");
    writeImpulse ("Factory/Rooms/Small Room.wav");
    writeImpulse ("DLC/Pack/Cave.wav");
    writeImpulse ("Loose.wav");
    writeImpulse ("Factory/Notes.txt");

    ConvolutionEditor editor (rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution));
    const auto& files = editor.getImpulseFiles();
    ASSERT_EQ (files.size(), 4);
    const auto idOf = [&] (const juce::String& path) { return juce::String (files.indexOf (folder.getChildFile (path)) + 1); };

    EXPECT_EQ (entriesOf (editor.getFilesMenu()).joinIntoString ("|"),
               "Factory/Small Room=" + idOf ("Factory/Rooms/Small Room.wav") + "|DLC/Cave=" + idOf ("DLC/Pack/Cave.wav")
                   + "|User/Mine=" + idOf ("User/Mine.aiff"));
    EXPECT_EQ (editor.getFilesMenu().getTextWhenNothingSelected(), "Select Impulse...");
    EXPECT_EQ (editor.getFilesMenu().getName(), "convolutionFilesMenu");
}

// Choosing an entry loads its file; the menu then shows the module's impulse,
// and an id outside the list loads nothing.
TEST_F (ConvolutionEditorFixture, ChoosingAnEntryLoadsItsImpulse)
{
    const auto cave = writeImpulse ("DLC/Cave.wav");
    writeImpulse ("Factory/Hall.wav");
    auto& module = rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution);
    ConvolutionEditor editor (module);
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
    EXPECT_EQ (reopened.getFilesMenu().getSelectedId(), id);
}

// Without impulse files the menu has no entries and says so.
TEST_F (ConvolutionEditorFixture, AnEmptyImpulseFolderLeavesTheMenuWithoutEntries)
{
    folder.createDirectory();
    ConvolutionEditor editor (rig.choose<ConvolutionAudioProcessor> (pyx::effects::convolution));
    EXPECT_EQ (editor.getFilesMenu().getNumItems(), 0);
    EXPECT_EQ (editor.getFilesMenu().getRootMenu()->getNumItems(), 0);
    EXPECT_EQ (editor.getFilesMenu().getTextWhenNoChoicesAvailable(), "No Impulse Found");
}
