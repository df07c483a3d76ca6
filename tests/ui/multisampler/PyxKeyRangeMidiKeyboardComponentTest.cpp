/*
 * Clicks on the key range keyboard and checks the zone edits that follow. Which edit a click makes
 * depends on the global multisamplerLearnTarget, the mouse button and the zone's present range.
 * The fixture links a data source, a keyboard state and the keyboard to slot 0, and the tests
 * compare the keyboard's own keys with those of the data source.
 */
#include "ui/multisampler/PyxKeyRangeMidiKeyboardComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"

#include "support/MessageLoop.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/SyntheticMouse.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
// A keyboard over zone 0 of slot 0, keys 21..108, the zone at 36..72 with root 60.
class KeyRangeKeyboard : public ::testing::Test
{
protected:
    KeyRangeKeyboard()
    {
        EXPECT_TRUE (pyx::test::loadNamedZones (*processor, 0, folder, { "A", "B", "C" }, { 60, 60, 60 }));
        source.setZoneLowKey (0, 36);
        source.setZoneHighKey (0, 72);
        keyboard.blackKeyLeftImage = juce::Image (juce::Image::ARGB, 10, 40, true); // black keys 10 wide
        keyboard.setAvailableRange (21, 108);
        keyboard.setBounds (0, 0, 880, 60);
        keyboard.setVisible (true);
        // Tells the keyboard of the range set above, so that the tests start from 36..72.
        source.notifyZonesChanged();
    }

    // The target is global, so a value left behind would change what clicks do in the next test.
    ~KeyRangeKeyboard() override { multisamplerLearnTarget = 0; }

    void clickKey (int note, bool left)
    {
        const auto black = juce::MidiMessage::isMidiNoteBlack (note);
        const auto x = keyboard.getKeyStartPosition (note) + (black ? 5.0f : 3.0f);
        const auto mods = juce::ModifierKeys (left ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys::rightButtonModifier);
        // The keyboard is 60 high. White keys are hit at 55, below the black ones, and black keys
        // at 10, halfway across their width of 10.
        pyx::test::click (keyboard, { x, black ? 10.0f : 55.0f }, mods);
    }

    std::pair<int, int> zoneRange() const { return { source.getZoneLowKey (0), source.getZoneHighKey (0) }; }

    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    juce::File folder = pyx::test::makeTestFolder ("key-range");
    // The order of these members matters: the source refers to the processor's slot and the
    // keyboard to the source and the state, so they are built in this order and destroyed in
    // reverse.
    PyxMultisamplerDataSource source { processor->synth.samplerSlots[0], processor->samplerOscData[0] };
    juce::MidiKeyboardState state;
    PyxKeyRangeMidiKeyboardComponent keyboard { source, state, juce::KeyboardComponentBase::horizontalKeyboard };
};
} // namespace

TEST_F (KeyRangeKeyboard, LeftClicksSetTheLowKeyAndOtherClicksTheHighKey)
{
    struct Case
    {
        int target, note;
        bool left;
        std::pair<int, int> range;
    };

    // The cases share one zone, so each range follows from the one before. From 36..72, key 40
    // gives 40..72; key 30 would put the high key below 40 and is ignored; key 80 then gives
    // 40..80, which the remaining cases must leave alone.
    const Case cases[] {
        { 0, 40, true, { 40, 72 } },
        { 0, 30, false, { 40, 72 } },  // below the low key
        { 0, 80, false, { 40, 80 } },
        { 0, 40, false, { 40, 80 } },  // the target's own key
        { 1, 80, true, { 40, 80 } },   // the target's own key
        { 1, 90, true, { 40, 80 } },   // above the high key
        { 2, 48, false, { 40, 80 } },
    };

    for (const auto& c : cases)
    {
        multisamplerLearnTarget = c.target;
        clickKey (c.note, c.left);
        EXPECT_EQ (std::make_pair (keyboard.getLowKey(), keyboard.getHighKey()), c.range) << c.note;
        EXPECT_EQ (zoneRange(), c.range) << c.note;
    }

    // The zone's other views hear of it later.
    int heard = 0;
    struct Counter : PyxMultisamplerDataSource::Listener
    {
        int& count;
        explicit Counter (int& c) : count (c) {}
        void zonesChanged() override { ++count; }
        void selectedZoneChanged (PyxMultisamplerDataSource&, int) override {}
    } counter (heard);
    source.addListener (&counter);
    // The click itself must leave the count at 0; the listeners are told only once the message
    // loop runs.
    multisamplerLearnTarget = 0;
    clickKey (50, true);
    EXPECT_EQ (heard, 0);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&heard] { return heard > 0; }));
    source.removeListener (&counter);
}

TEST_F (KeyRangeKeyboard, WithTheRootKeyTargetALeftClickMovesTheRootKeyOfTheSelection)
{
    multisamplerLearnTarget = 2;

    clickKey (48, true);
    EXPECT_EQ (keyboard.getRootKey(), 48);
    EXPECT_EQ (source.getZoneRootKey (0), 48);
    // Moving the root key leaves the low and high keys as they were.
    EXPECT_EQ (zoneRange(), (std::pair { 36, 72 }));

    // With two rows selected the root keys move together.
    juce::SparseSet<int> rows;
    // The range's end is exclusive, so this selects rows 0 and 1 and leaves out row 2.
    rows.addRange ({ 0, 2 });
    source.setSelectedRows (rows);
    source.currentRow = 0;
    // The clicked key sets the current row and the others move by the same step: row 0 goes from
    // 48 to 50, so row 1 goes from 60 to 62, while the unselected row 2 stays at 60.
    clickKey (50, true);
    EXPECT_EQ (source.getZoneRootKey (0), 50);
    EXPECT_EQ (source.getZoneRootKey (1), 62);
    EXPECT_EQ (source.getZoneRootKey (2), 60);
}
