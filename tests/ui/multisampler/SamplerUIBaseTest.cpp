/*
 * Exercises the sampler page without an editor around it: label texts, switches and knobs, note
 * counting, MIDI learn, the delayed sort and the save and clear actions. A fixture builds the page
 * on a processor, and bind() ties its controls to one zone of slot 0, after which edits go from
 * control to parameter and back. Notes and sort requests take effect in the page's timer callback,
 * which tests call by hand through tick() so that no real time is involved.
 */
#include "core/PyxAudioProcessor.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"
#include "ui/multisampler/SamplerUIBase.h"

#include "support/MessageLoop.h"
#include "support/MultisampleSlot.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// Rates drop needless decimals, so 22050.7 reads 22.05. Notes are named with 60 as C3, which makes
// 127 = 10 * 12 + 7 a G8; note 5 reads C-1, the name of note 12.
TEST (SamplerUIBaseTest, LabelTexts)
{
    EXPECT_EQ (SamplerUIBase::makeRateText (44100.0), "Rate: 44.1 kHz");
    EXPECT_EQ (SamplerUIBase::makeRateText (48000.0), "Rate: 48 kHz");
    EXPECT_EQ (SamplerUIBase::makeRateText (22050.7), "Rate: 22.05 kHz");
    EXPECT_EQ (SamplerUIBase::makeDepthText (24), "Depth: 24 bit");
    EXPECT_EQ (SamplerUIBase::makeRootText (60), "Root: C3");
    EXPECT_EQ (SamplerUIBase::makeRootText (5), "Root: C-1");
    EXPECT_EQ (SamplerUIBase::makeRootText (127), "Root: G8");

    // The position in this list is the learn target's number; target 3 has no text.
    const char* const learnTexts[] { "Learn: K-", "Learn: K+", "Learn: RK", "" };

    for (int target = 0; target < 4; ++target)
    {
        multisamplerMidiLearn = true;
        multisamplerLearnTarget = target;
        EXPECT_EQ (SamplerUIBase::makeLearnText(), learnTexts[target]) << target;
    }

    // A plain TEST has no fixture to reset these globals, so it does so itself. The last check
    // also shows that there is no text while learning is off.
    multisamplerMidiLearn = false;
    multisamplerLearnTarget = 0;
    EXPECT_EQ (SamplerUIBase::makeLearnText(), "");
}

// A page over slot 0 whose zones 0..zoneCount-1 hold decoded samples.
struct PageBase : ::testing::Test
{
    // The references and the page below are initialised from the processor, so it has to be
    // declared first; it is also destroyed after the page.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    MultiSamplePatchData& patch = processor->samplerOscData[0];
    PyxMultiSamplerOscData& slot = processor->synth.samplerSlots[0];
    SamplerUIBase page { *processor };
    juce::File folder = pyx::test::makeTestFolder ("SamplerUIBase");

    PageBase()
    {
        // The page works through one data source per slot, so all of them are filled before a test
        // touches it.
        for (int s = 0; s < PyxAudioProcessor::numSamplerSlots; ++s)
            page.dataSources[(size_t) s] = std::make_unique<PyxMultisamplerDataSource> (processor->synth.samplerSlots[(size_t) s],
                                                                                      processor->samplerOscData[(size_t) s]);
        // A hidden page counts no notes, so the tests need it visible.
        page.setVisible (true);
    }

    // The parameters belong to the processor's patch; the page stops listening while both still
    // exist.
    ~PageBase() override { page.stopListeningToZoneParameters(); }

    void loadZones (int zoneCount)
    {
        for (int zone = 0; zone < zoneCount; ++zone)
            pyx::test::addLoadedZone (*processor, 0, folder.getChildFile ("zone" + juce::String (zone) + ".wav"));
    }

    SamplerZoneParameters& zone (int index) { return patch.getZoneParameters (index); }

    // The order matters: the page must leave the parameters of the previously bound zone before
    // showZone() brings in the new ones, and it listens again only once those are in place.
    void bind (int zoneIndex)
    {
        page.stopListeningToZoneParameters();
        page.currentZone = zoneIndex;
        page.showZone (0, zoneIndex, zone (zoneIndex), slot.findZone (zoneIndex)->getTable());
        page.listenToZoneParameters();
    }

    void select (std::initializer_list<int> rows)
    {
        juce::SparseSet<int> set;

        for (auto row : rows)
            set.addRange ({ row, row + 1 });

        page.dataSources[0]->setSelectedRows (set);
    }

    void click (juce::Button& toggle, bool on)
    {
        // The state is set without notifying and the handler is then called directly, so it runs
        // once and already sees the new state.
        toggle.setToggleState (on, juce::dontSendNotification);
        page.buttonClicked (&toggle);
    }

    // These parameters take plain note and velocity numbers, not values from 0 to 1.
    static void setKeysAndVelocities (SamplerZoneParameters& z, int lowKey, int highKey, int lowVel, int highVel)
    {
        z.lowKey->setValue ((float) lowKey);
        z.highKey->setValue ((float) highKey);
        z.lowVel->setValue ((float) lowVel);
        z.highVel->setValue ((float) highVel);
    }

    void tick (int times)
    {
        for (int i = 0; i < times; ++i)
            page.timerCallback();
    }
};

TEST_F (PageBase, ShowingAZoneFillsTheLabelsAndAZoneWithoutSampleEmptiesThem)
{
    loadZones (1);
    zone (0).rootKey->setValue (60.0f);
    bind (0);
    EXPECT_EQ (page.fileNameLabel.getText(), "Name: zone0.wav");
    EXPECT_EQ (page.sampleRateLabel.getText(), "Rate: 44.1 kHz");
    EXPECT_EQ (page.rootNoteLabel.getText(), "Root: C3");

    // A null table stands for a zone without a sample: the captions stay and the values after them
    // go, even the root key, which is still 60 in the zone.
    page.showZone (0, 0, zone (0), nullptr);
    EXPECT_EQ (page.fileNameLabel.getText(), "Name: ");
    EXPECT_EQ (page.sampleRateLabel.getText(), "Rate: ");
    EXPECT_EQ (page.bitDepthLabel.getText(), "Depth: ");
    EXPECT_EQ (page.rootNoteLabel.getText(), "Root: ");
    EXPECT_EQ (page.midiLearnLabel.getText(), "");
}

// One-shot rules out looping, and note-off needs one-shot. Each step starts from the state that
// the one before it left.
TEST_F (PageBase, SwitchInterlocks)
{
    loadZones (1);
    bind (0);
    auto& z = zone (0);

    click (page.oneShotToggle, true);
    click (page.loopToggle, true);
    EXPECT_EQ (z.loop->getValue(), 0.0f) << "no loop under one-shot";
    EXPECT_FALSE (page.loopToggle.getToggleState());

    click (page.oneShotToggle, false);
    click (page.loopToggle, true);
    // Switching note-off on turns one-shot on with it, and that in turn ends the loop.
    click (page.noteOffToggle, true);
    EXPECT_EQ (z.mixer.noteOff->getValue(), 1.0f);
    EXPECT_EQ (z.loop->getValue(), 0.0f);
    EXPECT_EQ (z.mixer.onShot->getValue(), 1.0f);
    EXPECT_TRUE (page.oneShotToggle.getToggleState());

    // The dependency works backwards too: without one-shot, note-off cannot stay on.
    click (page.oneShotToggle, false);
    EXPECT_EQ (z.mixer.onShot->getValue(), 0.0f);
    EXPECT_EQ (z.mixer.noteOff->getValue(), 0.0f);
    EXPECT_FALSE (page.noteOffToggle.getToggleState());
}

TEST_F (PageBase, AKnobEditsTheBoundZoneAloneOrEverySelectedZone)
{
    loadZones (3);
    bind (0);
    auto octaveOf = [this] (int z) { return zone (z).mixer.MSoctave->getValue(); };
    // Compared with its own earlier value, so the check does not rest on a particular default.
    const auto untouched = octaveOf (1);

    select ({ 0 });
    page.octaveKnob.setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (zone (0).mixer.MSoctave->getIntegerValue(), 2);
    EXPECT_EQ (octaveOf (1), untouched);

    // The page is still bound to zone 0, but with several rows selected the knob writes to them
    // all.
    select ({ 0, 1, 2 });
    page.octaveKnob.setValue (-1.0, juce::sendNotificationSync);

    for (int z = 0; z < 3; ++z)
        EXPECT_EQ (zone (z).mixer.MSoctave->getIntegerValue(), -1) << z;
}

// Each knob spans its parameter's normalised range in its own steps, and
// returns to its own value on a double-click.
TEST_F (PageBase, EachKnobHasItsRangeAndDoubleClickValue)
{
    loadZones (1);
    bind (0);
    auto& mixer = zone (0).mixer;

    struct Case
    {
        juce::Slider& knob;
        PluginParameter& parameter;
        double minimum, maximum, backTo;
        double value;
        float normalised; // of the parameter at that knob value
    };

    // The knob value goes with the parameter's 0..1 value: -99 on a span of -99..99 is 0, and 25
    // on 0..100 is 0.25.
    const Case cases[] {
        { page.octaveKnob,              *mixer.MSoctave, -3.0,  3.0,   0.0,   3.0, 1.0f },
        { page.semiKnob,                *mixer.MSsemi,   -7.0,  7.0,   0.0,   7.0, 1.0f },
        { page.fineKnob,                *mixer.MSfine,   -99.0, 99.0,  0.0, -99.0, 0.0f },
        { page.velocitySensitivityKnob, *mixer.velocity,  0.0, 100.0, 100.0, 100.0, 1.0f },
        { page.keyTrackKnob,            *mixer.keyTrack,  0.0, 100.0, 100.0, 25.0, 0.25f },
        { page.panKnob,                 *mixer.MSpan,     0.0, 100.0,  50.0, 75.0, 0.75f },
        { page.widthKnob,               *mixer.MSwidth,   0.0, 100.0, 100.0, 50.0, 0.5f },
    };

    for (const auto& c : cases)
    {
        const auto name = c.knob.getName();
        EXPECT_EQ (c.knob.getMinimum(), c.minimum) << name;
        EXPECT_EQ (c.knob.getMaximum(), c.maximum) << name;
        EXPECT_EQ (c.knob.getInterval(), 1.0) << name;
        EXPECT_TRUE (c.knob.isDoubleClickReturnEnabled()) << name;
        EXPECT_EQ (c.knob.getDoubleClickReturnValue(), c.backTo) << name;

        c.knob.setValue (c.value, juce::sendNotificationSync);
        EXPECT_NEAR (c.parameter.getValue(), c.normalised, 1.0e-6f) << name;

        // Moves the knob silently to an end of its range other than the tested value, so it can
        // only show that value again if bind() reads it from the parameter.
        c.knob.setValue (c.minimum == c.value ? c.maximum : c.minimum, juce::dontSendNotification);
        bind (0);
        EXPECT_EQ (c.knob.getValue(), c.value) << name << " shows its parameter";
    }
}

TEST_F (PageBase, AParameterChangedOnAnotherThreadReachesItsControl)
{
    loadZones (1);
    bind (0);
    auto& semi = *zone (0).mixer.MSsemi;
    // MSsemi takes a 0..1 value, so five semitones are converted first. The thread has finished by
    // the time the wait begins; the controls follow as the message loop runs.
    std::thread ([&] { semi.setValue (semi.realToNormalised (5.0f)); zone (0).loop->setValue (1.0f); }).join();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([this] { return page.semiKnob.getValue() == 5.0 && page.loopToggle.getToggleState(); }, 2000));
}

TEST_F (PageBase, PlayedNotesCountTheZonesTheySoundWithinTwoTicks)
{
    loadZones (2);
    // Both zones share their keys and split the velocities at 100, so a note at full velocity,
    // 127, sounds zone 1 only.
    setKeysAndVelocities (zone (0), 21, 108, 0, 100);
    setKeysAndVelocities (zone (1), 21, 108, 101, 127);
    auto& counts = page.dataSources[0]->activeNoteCounts;

    std::thread ([this] { page.handleNoteOn (nullptr, 1, 60, 1.0f); }).join();
    tick (2);
    EXPECT_EQ (counts[0], 0);
    EXPECT_EQ (counts[1], 1);

    page.handleNoteOff (nullptr, 1, 60, 0.0f);
    // A second release for a single note must not take the count to -1.
    page.handleNoteOff (nullptr, 1, 60, 0.0f);
    tick (2);
    EXPECT_EQ (counts[1], 0) << "never below zero";

    setKeysAndVelocities (zone (0), 21, 50, 0, 127);
    setKeysAndVelocities (zone (1), 21, 50, 0, 127);
    page.handleNoteOn (nullptr, 1, 60, 1.0f); // outside every key range
    tick (2);
    EXPECT_EQ (counts[0] + counts[1], 0);

    page.setVisible (false);
    // Key 30 lies within 21..50, so it would be counted if the page were visible.
    page.handleNoteOn (nullptr, 1, 30, 1.0f);
    tick (2);
    EXPECT_EQ (counts[0] + counts[1], 0) << "a hidden page counts nothing";
}

// Learned keys go to the current row, not to the zone shown. A high key is limited to 108, so 120
// is cut, while a root key of 10 is stored as played.
TEST_F (PageBase, LearnedNotesSetTheCurrentRowsKeys)
{
    loadZones (2);
    page.dataSources[0]->currentRow = 1;
    multisamplerMidiLearn = true;

    multisamplerLearnTarget = 1;
    page.handleNoteOn (nullptr, 1, 120, 0.5f);
    tick (2);
    EXPECT_EQ ((int) zone (1).highKey->getValue(), 108);

    multisamplerLearnTarget = 2;
    page.handleNoteOn (nullptr, 1, 10, 0.5f);
    tick (2);
    EXPECT_EQ ((int) zone (1).rootKey->getValue(), 10);

    // The fixture leaves the learn globals alone, so they are reset here for the tests that
    // follow.
    multisamplerMidiLearn = false;
    multisamplerLearnTarget = 0;
}

TEST_F (PageBase, TheDeferredRootKeySortRunsOnceOnTheEleventhTick)
{
    loadZones (3);
    zone (0).rootKey->setValue (72.0f);
    zone (1).rootKey->setValue (48.0f);
    zone (2).rootKey->setValue (60.0f);
    std::vector<int> sortedSlots;
    page.onSortZones = [&] (int s) { sortedSlots.push_back (s); };

    page.requestRootKeySort (2);
    tick (5);
    // Asked again after five ticks, the page keeps counting from the first request: the sort comes
    // at 5 + 5 + 1 = 11 ticks and not at 16, but for slot 0 instead of 2.
    page.requestRootKeySort (0);
    tick (5);
    EXPECT_TRUE (sortedSlots.empty());
    tick (1);
    EXPECT_EQ (sortedSlots, std::vector<int> { 0 }) << "a later request only changes the slot";
    tick (20);
    EXPECT_EQ (sortedSlots.size(), 1u);

    // Without the editor's hook the page sorts its own rows of the slot.
    page.onSortZones = nullptr;
    page.requestRootKeySort (0);
    tick (11);
    // Roots 72, 48 and 60 in ascending order are zones 1, 2, 0.
    EXPECT_EQ (slot.order[0], 1);
    EXPECT_EQ (slot.order[1], 2);
    EXPECT_EQ (slot.order[2], 0);
}

TEST_F (PageBase, SaveMenuOffersSaveForAPatchAndSaveAsForSeveralZones)
{
    loadZones (1);
    // Rebuilds the menu on each call, as the items depend on the slot's file and zone count. An id
    // that is not in the menu counts as disabled.
    auto enabled = [this] (int id)
    {
        const auto menu = page.buildSaveMenu();

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID == id)
                return it.getItem().isEnabled;

        return false;
    };

    // One zone that came from a plain audio file offers neither item; two zones with an .mspr
    // patch path offer both.
    processor->synth.samplerOscFiles.set (0, folder.getChildFile ("zone0.wav").getFullPathName());
    EXPECT_FALSE (enabled (1));
    EXPECT_FALSE (enabled (2));

    pyx::test::addLoadedZone (*processor, 0, folder.getChildFile ("second.wav"));
    processor->synth.samplerOscFiles.set (0, folder.getChildFile ("Strings.mspr").getFullPathName());
    EXPECT_TRUE (enabled (1));
    EXPECT_TRUE (enabled (2));

    int savedSlot = -1;
    page.onSaveOverPatch = [&] (int s) { savedSlot = s; };
    // The current slot changes after the menu was last built, yet the save still goes to slot 0.
    page.currentSlot = 3;
    page.saveMenuChosen (1);
    EXPECT_EQ (savedSlot, 0);
}

// The answer is passed in directly, so no dialog is needed. A cleared slot still holds one zone
// entry, though with no sample loaded.
TEST_F (PageBase, ClearAllAnsweredWithCancelKeepsTheZones)
{
    loadZones (2);
    page.clearAllAnswered (false);
    EXPECT_EQ (slot.getNumLoadedZones(), 2);
    page.clearAllAnswered (true);
    EXPECT_EQ (slot.getNumLoadedZones(), 0);
    EXPECT_EQ (slot.zones.size(), 1);
}

TEST_F (PageBase, DroppedZoneParametersAreNeverTouchedAgain)
{
    loadZones (2);
    bind (1);
    // Has to come before clearZones(), while the parameters it lets go of still exist.
    page.dropZoneParameters();

    for (int i = 0; i < SamplerUIBase::numZoneParameters; ++i)
        EXPECT_EQ (page.getZoneParameter ((SamplerUIBase::ZoneParameter) i), nullptr);

    patch.clearZones();
    // These calls are the ways in which the page could reach the old parameters: a knob, a switch,
    // a listener callback and work still queued on the message loop. There is nothing to compare;
    // the test passes if none of them touches freed memory in a way that brings the process down.
    page.octaveKnob.setValue (3.0, juce::sendNotificationSync);
    click (page.loopToggle, true);
    page.parameterChanged (nullptr, 0.0, 0.0);
    pyx::test::runMessageLoopFor (30);
}
} // namespace
