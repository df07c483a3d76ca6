/*
 * Tests the chord editor page on top of a real chord memory: key presses, arrow, Shift, learn and
 * reset, saving, and the preset combo. The chord memory holds the shared state. A press on the
 * chord keyboard is written to it at once, while changes made elsewhere reach the page on the
 * message thread, so tests run the message loop before they read the page. In multi mode each
 * input key has its own chord; in single mode one chord serves whatever key is selected.
 */
#include "ui/notes/chordmemory/QORDEditor.h"

#include "core/PyxAudioProcessor.h"

#include "support/ComponentImages.h"
#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Copies the chord while holding qordLock, so the caller can compare it without the lock. A key
// missing from the map and a key with an empty chord both give an empty array.
juce::Array<int> chordOf (QORDProcessor& qord, int key)
{
    const juce::ScopedLock sl (qord.qordLock);
    juce::Array<int> notes;

    if (const auto* chord = qord.getChordMap().find (key))
        for (auto note : *chord)
            notes.add (note);

    return notes;
}

// Four different opaque greys, so one pixel tells both the kind of key and the frame that was
// drawn.
const juce::Colour blackUp { 0xff181818 }, blackDown { 0xff909090 }, whiteUp { 0xffe8e8e8 }, whiteDown { 0xffb8b8b8 };

// Two-frame key images, as the skin gives them, on keys 12 px wide over 624 x 72.
void giveKeyImages (OrvaneKeyboardComponent& keyboard)
{
    // Each image stacks two frames, up before down: 2 * 40 = 80 px for the black keys and 2 * 72 =
    // 144 px for the white ones.
    keyboard.blackKeyLeftImage = keyboard.blackKeyCenterImage = keyboard.blackKeyRightImage
        = pyx::test::makeFramedImage (8, 80, 8, 40, { blackUp, blackDown });

    for (auto& image : keyboard.whiteKeyImages)
        image = pyx::test::makeFramedImage (12, 144, 12, 72, { whiteUp, whiteDown });

    keyboard.setBounds (0, 0, 624, 72);
    keyboard.setKeyWidth (12.0f);
}

// A whole pixel, because it serves both as the column to sample and as the x of a click.
int centreOf (const OrvaneKeyboardComponent& keyboard, int note)
{
    return juce::roundToInt (keyboard.getRectangleForKey (note).getCentreX());
}

// The black keys the whole keyboard draws in any other way than their up
// frame, read near the top of each key: their numbers, spaced.
juce::String blackKeysNotUp (OrvaneKeyboardComponent& keyboard)
{
    const auto image = pyx::test::paintToImage (keyboard);
    juce::StringArray notUp;

    // The range includes its last key, hence the <=.
    for (auto note = keyboard.getRangeStart(); note <= keyboard.getRangeEnd(); ++note)
        if (juce::MidiMessage::isMidiNoteBlack (note))
            if (image.getPixelAt (centreOf (keyboard, note), 5) != blackUp)
                notUp.add (juce::String (note));

    return notUp.joinIntoString (" ");
}

struct QORDEditorTest : public ::testing::Test
{
    // The folder is the processor's own preset folder, not a temporary one, so only files listed
    // in written are deleted. Tests list a file before they create it; a failed assertion in
    // between then leaves nothing behind.
    ~QORDEditorTest() override
    {
        for (const auto& file : written)
            file.deleteFile();
    }

    // Runs the loop after the switch so that the page has taken up the new mode before the next
    // step.
    void setMultiMode (bool on)
    {
        qord.multimodeOn->setValueNotifyingHost (on ? 1.0f : 0.0f);
        pyx::test::runMessageLoopFor (20);
    }

    // A press on the chord keyboard at x (low on the keys: a white key), as the framework delivers it.
    void clickChordKeyboard (int x)
    {
        auto& keyboard = page.chordKeyboard;
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), { (float) x, 60.0f }, {}, 1.0f, 0,
                                  0, 0, 0, &keyboard, &keyboard, juce::Time::getCurrentTime(), { (float) x, 60.0f },
                                  juce::Time::getCurrentTime(), 1, false);
        // An event built by hand reaches only the component it is passed to. The framework calls a
        // component before its mouse listeners, so the page comes second, when the keyboard has
        // already changed its chosen keys.
        keyboard.mouseDown (e);
        page.mouseDown (e);
    }

    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    QORDProcessor& qord = *processor->qord;
    juce::File folder { qord.getPresetFolder() };
    juce::Array<juce::File> written;
    PresetFileMenu presets;
    // Refers to qord and presets, so it is declared last: built after them and destroyed before
    // them.
    QORDEditor page { qord, presets };
};

// Multi mode: a chord per input key, edited by clicks whether learning or not.
TEST_F (QORDEditorTest, ClicksEditTheSelectedKeysChordAndTheKeyboardsFollow)
{
    processor->QordActive->setValueNotifyingHost (1.0f);
    page.chordKeyboard.setBounds (0, 0, 624, 72);
    page.chordKeyboard.setKeyWidth (12.0f);
    qord.selectInputKey (62);
    ASSERT_FALSE (qord.isLearning());

    clickChordKeyboard (280); // C4
    clickChordKeyboard (300); // E4
    // Read without a loop run, since the press writes the chord synchronously.
    EXPECT_EQ (chordOf (qord, 62), (juce::Array<int> { 60, 64 }));
    EXPECT_EQ (page.chordNameLabel.getText(), qord.getChordName());
    EXPECT_TRUE (page.chordNameLabel.getText().isNotEmpty());

    qord.selectInputKey (70);
    pyx::test::runMessageLoopFor (20);
    // Key 70 has no chord, so the chord keyboard empties. Key 62 stays highlighted on the input
    // keyboard: the highlight marks keys that hold a chord, whichever is selected.
    EXPECT_TRUE (page.chordKeyboard.chosenKeys.isEmpty());
    EXPECT_EQ (page.inputKeyboard.selectedKey, 70);
    EXPECT_EQ (page.inputKeyboard.getHighlightedKeys(), (juce::Array<int> { 62 }));
    EXPECT_EQ (page.inputKeyboard.markerColourUp, juce::Colour (QORDEditor::markerColour));

    qord.selectInputKey (62);
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (page.chordKeyboard.chosenKeys, (juce::Array<int> { 60, 64 }));

    page.resetButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (chordOf (qord, 62).isEmpty());

    // Switched off: no marks, the marker colours half transparent.
    qord.setChord (juce::Array<int> { 62, 65 });
    processor->QordActive->setValueNotifyingHost (0.0f);
    pyx::test::runMessageLoopFor (20);
    // Key 62 has just been given a chord again, so the empty list comes from the switch and not
    // from a lack of chords.
    EXPECT_TRUE (page.inputKeyboard.getHighlightedKeys().isEmpty());
    EXPECT_EQ (page.inputKeyboard.markerColourDown.getAlpha(), 0x80);
    EXPECT_EQ (page.inputKeyboard.markerColourUp.getAlpha(), 0x80);
}

// The arrows and Shift move from the selected key in multi mode, from the root in single mode.
TEST_F (QORDEditorTest, ArrowsAndShiftSelectTheNeighbouringInputKey)
{
    const auto release = [this] { page.modifierKeysChanged (juce::ModifierKeys()); };
    const auto press = [this] { page.modifierKeysChanged (juce::ModifierKeys (juce::ModifierKeys::shiftModifier)); };

    // Selection wraps at both ends of the MIDI range: 0 goes left to 127, and 127 goes right to 0.
    qord.selectInputKey (0);
    page.leftArrowButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    EXPECT_EQ (qord.getCurrentKey(), 127);
    page.rightArrowButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    EXPECT_EQ (qord.getCurrentKey(), 0);

    press();
    release(); // not learning: nothing
    EXPECT_EQ (qord.getCurrentKey(), 0);

    page.learnButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    ASSERT_TRUE (qord.isLearning());
    // While learning, the press alone moves nothing; the step to the next key comes with the
    // release.
    press();
    EXPECT_EQ (qord.getCurrentKey(), 0);
    release();
    EXPECT_EQ (qord.getCurrentKey(), 1);

    setMultiMode (false);
    qord.selectInputKey (40);
    page.rightArrowButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    // Counted from the root, 60, and not from the selected key: the right arrow gives 61 rather
    // than 41, and the left arrow then gives 59 rather than 60.
    EXPECT_EQ (qord.getCurrentKey(), 61);
    page.leftArrowButton.triggerClick();
    pyx::test::runMessageLoopFor (10);
    EXPECT_EQ (qord.getCurrentKey(), 59);
    press();
    release();
    EXPECT_EQ (qord.getCurrentKey(), 61);
    EXPECT_EQ (page.inputKeyboard.selectedKey, QORDProcessor::rootKey);

    // The learn toggle follows the chord memory.
    qord.setLearning (false);
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (page.learnButton.getToggleState());
}

// Single mode: one chord, the chord keyboard shows it whatever key is selected.
TEST_F (QORDEditorTest, SingleModeEditsTheOneChord)
{
    setMultiMode (false);
    qord.selectInputKey (50);
    page.chordKeyboard.setBounds (0, 0, 624, 72);
    page.chordKeyboard.setKeyWidth (12.0f);
    clickChordKeyboard (280);
    pyx::test::runMessageLoopFor (20);

    // The click went into the single chord, so key 50 has gained no chord of its own.
    EXPECT_TRUE (chordOf (qord, 50).isEmpty());
    {
        // The chord is read in place here, so the lock covers both reads. The block ends it before
        // the message loop runs again.
        const juce::ScopedLock sl (qord.qordLock);
        ASSERT_EQ (qord.getSingleChord().size(), 1);
        EXPECT_EQ (qord.getSingleChord()[0], 60);
    }
    qord.selectInputKey (52);
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (page.chordKeyboard.chosenKeys, (juce::Array<int> { 60 }));
    EXPECT_TRUE (page.inputKeyboard.getHighlightedKeys().isEmpty());
}

TEST_F (QORDEditorTest, SaveAddsTheExtensionListsTheFileAndKeepsTheSelection)
{
    folder.createDirectory();
    const auto current = folder.getChildFile ("current.xml");
    written.add (current);
    ASSERT_TRUE (qord.savePresetFile (current).wasOk());
    presets.scan (folder);
    // The combo has to list the file before the load, or there would be no item to select.
    page.presetChooser.refresh();
    ASSERT_TRUE (qord.loadPresetFile (current).wasOk());
    pyx::test::runMessageLoopFor (30);
    const auto currentId = presets.findId (current.getFullPathName());
    EXPECT_EQ (page.presetChooser.combo.getSelectedId(), currentId);

    auto rescans = 0;
    page.onPresetsRescanned = [&rescans] { ++rescans; };
    written.add (folder.getChildFile ("my chords.xml"));
    // The name is passed without an extension, while the file expected on disk, and listed for
    // deletion above, ends in .xml.
    page.saveAsChosen (folder.getChildFile ("my chords"));

    EXPECT_TRUE (folder.getChildFile ("my chords.xml").existsAsFile());
    EXPECT_GT (presets.findId (folder.getChildFile ("my chords.xml").getFullPathName()), 0);
    // The id is looked up afresh because the rescan has added a file and ids go by the scanned
    // list.
    EXPECT_EQ (page.presetChooser.combo.getSelectedId(), presets.findId (current.getFullPathName()));
    EXPECT_EQ (rescans, 1);
}

// Learning from the MIDI pass: the audio thread only raises flags (no heap),
// and the page shows the learned chord and its name on the message thread.
TEST_F (QORDEditorTest, AChordLearnedOnTheAudioThreadReachesThePageOnTheMessageThread)
{
    processor->QordActive->setValueNotifyingHost (1.0f);
    qord.selectInputKey (64);
    page.learnButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    ASSERT_TRUE (qord.isLearning());

    juce::MidiBuffer first, chord;
    // Room for 4096 bytes is reserved up front, so adding a few events does not have to grow the
    // buffers and allocate.
    first.ensureSize (1 << 12);
    chord.ensureSize (1 << 12);
    qord.processMidi (first, 256); // the reset of the learn switch goes by
    for (auto note : { 52, 55, 59 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    // Starts at 1 so that the check fails if the thread never stores its count.
    std::size_t calls = 1;
    std::thread audio ([&] {
        pyx::test::ScopedMallocCounter counter;
        qord.processMidi (chord, 256);
        calls = counter.getCalls();
    });
    audio.join();

    EXPECT_EQ (calls, 0u);
    // The thread has finished but no message has been handled, so the page must still show the
    // old, empty chord.
    EXPECT_TRUE (page.chordKeyboard.chosenKeys.isEmpty());
    EXPECT_TRUE (pyx::test::runMessageLoopUntil (
        [this] { return page.chordKeyboard.chosenKeys == juce::Array<int> { 52, 55, 59 }; }, 500));
    EXPECT_EQ (page.chordNameLabel.getText(), qord.getChordName());
    EXPECT_TRUE (page.chordNameLabel.getText().isNotEmpty());
}

// A preset loaded on another thread reaches the combo box on the message thread only.
TEST_F (QORDEditorTest, APresetLoadedOffTheMessageThreadSelectsItsItemLater)
{
    folder.createDirectory();
    const auto file = folder.getChildFile ("offthread.xml");
    written.add (file);
    ASSERT_TRUE (qord.savePresetFile (file).wasOk());
    presets.scan (folder);
    page.presetChooser.refresh();
    // The file is listed but has not been loaded, so nothing is selected and the later change of
    // selection can only come from the loader thread.
    ASSERT_EQ (page.presetChooser.combo.getSelectedId(), 0);

    std::thread loader ([this, file] { qord.loadPresetFile (file); });
    loader.join();

    EXPECT_EQ (page.presetChooser.combo.getSelectedId(), 0);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil (
        [this, file] { return page.presetChooser.combo.getSelectedId() == presets.findId (file.getFullPathName()); }, 500));
}
TEST_F (QORDEditorTest, SavingAsANameWhoseXmlFileExistsAsksFirst)
{
    const auto existing = folder.getChildFile ("kept chords.xml");
    written.add (existing);
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (existing.replaceWithText ("the user's preset"));

    auto asked = 0;
    // Stands in for the question to the user and answers no. It has to be asked about the name
    // with .xml added, since that is the file that would be overwritten.
    page.askToReplace = [&] (const juce::File& file, std::function<void (bool)> answer)
    {
        EXPECT_EQ (file, existing);
        ++asked;
        answer (false);
    };

    page.saveAsChosen (folder.getChildFile ("kept chords"));
    EXPECT_EQ (asked, 1);
    EXPECT_EQ (existing.loadFileAsString(), "the user's preset");
}

// Only the chord's own keys (and keys the chord keyboard's state holds) are
// drawn pressed, and on the input keyboard only the selected key, however the
// page got there; the keys drawn after a chosen key or a marker keep their own
// look. No key carries a note name.
TEST_F (QORDEditorTest, TheKeyboardsDrawPressedOnlyTheChordsAndTheSelectedKeys)
{
    for (auto* keyboard : std::initializer_list<OrvaneKeyboardComponent*> { &page.chordKeyboard, &page.inputKeyboard })
        giveKeyImages (*keyboard);

    processor->QordActive->setValueNotifyingHost (1.0f);
    // setChord writes to the selected key, so keys 61 and 63 each get a chord. Key 61 is then no
    // longer selected and must be drawn up on both keyboards, although it holds a chord.
    qord.selectInputKey (61);
    qord.setChord (juce::Array<int> { 61, 64 });
    qord.selectInputKey (63);
    qord.setChord (juce::Array<int> { 63, 65, 69 }); // D#3 F3 A3
    pyx::test::runMessageLoopFor (20);

    const struct
    {
        const char* when;
        std::function<void()> step;
        juce::String chordKeysDown, inputKeysDown;
    } steps[] = {
        { "the chord shown", [] {}, "63", "63" },
        { "A3 clicked away", [this] { clickChordKeyboard (centreOf (page.chordKeyboard, 69)); }, "63", "63" },
        { "the page hidden and shown", [this] { page.setVisible (false); page.setVisible (true); }, "63", "63" },
        { "G#3 on in the chord keyboard's state", [this] { qord.chordKeyboardState.noteOn (1, 68, 1.0f); }, "63 68",
          "63" },
        { "C#2 selected, a key without a chord", [this] { qord.selectInputKey (49); }, "68", "49" },
    };

    // Each step starts from the state the one before left. Keys 65 and 69 are white and so never
    // appear in the lists. Note 68 is never switched off, which is why it is still down in the
    // last step, when key 49 without a chord has replaced 63.
    for (const auto& s : steps)
    {
        s.step();
        pyx::test::runMessageLoopFor (20);
        EXPECT_EQ (blackKeysNotUp (page.chordKeyboard), s.chordKeysDown) << s.when;
        EXPECT_EQ (blackKeysNotUp (page.inputKeyboard), s.inputKeysDown) << s.when;
    }

    for (auto* keyboard : std::initializer_list<OrvaneKeyboardComponent*> { &page.chordKeyboard, &page.inputKeyboard })
    {
        const auto image = pyx::test::paintToImage (*keyboard);

        for (auto note = 24; note <= 108; note += 12)
        {
            // The notes from 24 in steps of 12 are the Cs, where a JUCE keyboard usually writes
            // its octave names. The strip from 48 px down, less a 1 px border, must hold a single
            // colour; a name drawn there would add more.
            const auto foot = keyboard->getRectangleForKey (note).toNearestInt().withTrimmedTop (48).reduced (1);
            EXPECT_EQ (pyx::test::countColours (image.getClippedImage (foot)), 1) << keyboard->getName() << " " << note;
        }
    }
}
} // namespace
