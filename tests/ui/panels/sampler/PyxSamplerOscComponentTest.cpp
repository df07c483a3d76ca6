/*
 * Tests the sampler oscillator panel at two levels: static helpers that need no component, and a
 * live panel wired to a processor made for each test. The fixture ties the panel, the patch data
 * and the synth slot to index 1, so a test can change one side and read the result on the other.
 * Knob tests move a slider with synchronous notification and then compare the first zone's
 * parameters with those of the added zones. The last test sends a synth broadcast and checks that
 * a display no longer writes to its zone.
 */
#include "core/PyxAudioProcessor.h"
#include "core/parameters/FloatParameterMod.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "support/ComponentImages.h"
#include "support/ComponentSearch.h"
#include "support/PluginInstance.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::findNamed;

TEST (PyxSamplerOscComponentTest, InfoTextCountsLoadedAndMissingSamples)
{
    struct Case
    {
        int loaded, missing;
        const char* text;
    };

    // A single loaded sample gives no text, even with one missing. With two missing, both halves
    // appear, and each takes its singular or plural from its own count.
    for (const auto& c : { Case { 1, 0, "" }, Case { 1, 1, "" }, Case { 2, 0, "2 samples loaded" },
                           Case { 1, 2, "1 sample loaded ; 2 samples missing !" },
                           Case { 12, 2, "12 samples loaded ; 2 samples missing !" } })
        EXPECT_EQ (PyxSamplerOscComponent::makeInfoText (c.loaded, c.missing), c.text) << c.loaded << " " << c.missing;
}

TEST (PyxSamplerOscComponentTest, MarkerDragValues)
{
    // The value is the position's fraction of the range, clamped: 400 in 100..300 would be 1.5 and
    // gives 1, 200 gives 0.5. An empty range gives 0 instead of a division by zero.
    EXPECT_EQ (PyxSamplerDisplay::loopStartValueAt (400, 100, 300), 1.0f);
    EXPECT_EQ (PyxSamplerDisplay::loopStartValueAt (200, 100, 300), 0.5f);
    EXPECT_EQ (PyxSamplerDisplay::loopStartValueAt (200, 150, 150), 0.0f);

    // The end snaps to whole cycles of the sample, counted in samples.
    EXPECT_FLOAT_EQ (PyxSamplerDisplay::snapEndToCycles (0.4576f, 1000, 100), 0.4f);
    // Snapping goes down, not to the nearest cycle: 0.4576 * 44100 is about 20180 samples, which
    // holds 201 whole cycles of 100, so 20100.
    EXPECT_FLOAT_EQ (PyxSamplerDisplay::snapEndToCycles (0.4576f, 44100, 100), 20100.0f / 44100.0f);
    // A cycle length of 0 switches snapping off.
    EXPECT_FLOAT_EQ (PyxSamplerDisplay::snapEndToCycles (0.4576f, 1000, 0), 0.4576f);
}

struct SamplerPanel : ::testing::Test
{
    // The members below refer into the processor, so it must be declared first: it is then built
    // before them and destroyed after them.
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    MultiSamplePatchData& patch = processor->samplerOscData[1];
    PyxSamplerOscComponent panel { *processor, 4, patch, processor->synth.samplerSlots[1] };
    juce::Button& sampleButton = *findNamed<juce::Button> (panel, "samplerOscComboBox");

    // Parameter records of added zones 1..count, as a multisample load makes them.
    void addZoneRecords (int count)
    {
        for (int zone = 1; zone <= count; ++zone)
        {
            // Zone number n lands at index n - 1, provided the list was empty before.
            patch.addedZones.push_back (std::make_unique<SamplerZoneParameters>());
            processor->createSamplerZoneParameters (1, zone);
        }
    }
};

TEST_F (SamplerPanel, AMissingSampleShowsTheVeilAndItsFullNameButAMissingPatchDoesNot)
{
    struct Case
    {
        const char* path;
        bool veiled;
        const char* text;
    };

    for (const auto& c : { Case { "/nowhere/Kick.wav", true, "Kick.wav" }, Case { "/nowhere/Choir.mspr", false, "None" },
                           Case { "", false, "None" } })
    {
        processor->synth.samplerOscFiles.set (1, c.path);
        panel.refresh();
        EXPECT_EQ (findNamed (panel, "samplerFileMissingComp")->isVisible(), c.veiled) << c.path;
        EXPECT_EQ (sampleButton.getButtonText(), c.text) << c.path;
    }
}

TEST_F (SamplerPanel, ZoneKnobsMoveEveryAddedZoneAndRecordOneUndoStep)
{
    addZoneRecords (2);
    ASSERT_EQ (patch.addedZones.size(), 2u);

    auto& hiPass = *findNamed<juce::Slider> (panel, "samplerHiPassKnob");
    processor->undoManager.beginNewTransaction();
    // The slider maps 0.6 through its own range, so the parameter should read 0.6. Synchronous
    // notification makes the new value readable on the next line.
    hiPass.setValue (hiPass.proportionOfLengthToValue (0.6), juce::sendNotificationSync);

    const auto moved = patch.firstZone.hiPass->getValue();
    EXPECT_NEAR (moved, 0.6f, 1e-5f);

    for (auto& zone : patch.addedZones)
        EXPECT_EQ (zone->hiPass->getValue(), moved);

    processor->undoManager.undo();
    // The undo step takes back the first zone only; the added zones keep the moved value.
    EXPECT_NE (patch.firstZone.hiPass->getValue(), moved);
    EXPECT_EQ (patch.addedZones[1]->hiPass->getValue(), moved);

    // The start knob, unlike the high-pass knob, leaves added zones alone.
    const auto startBefore = patch.addedZones[0]->start->getValue();
    auto& startKnob = *findNamed<juce::Slider> (panel, "samplerStartKnob");
    startKnob.setValue (startKnob.proportionOfLengthToValue (0.3), juce::sendNotificationSync);
    EXPECT_EQ (patch.addedZones[0]->start->getValue(), startBefore);
}

TEST_F (SamplerPanel, ADetachedDisplayNeverTouchesItsZoneAgain)
{
    addZoneRecords (1);
    auto& zone = *patch.addedZones[0];
    PyxMultiSamplerEditorComponent page { *processor };
    PyxSamplerDisplay display (*processor, 1, 1, zone, processor->synth.samplerSlots[1], false);
    page.addAndMakeVisible (display);
    display.setBounds (0, 0, 200, 40);
    zone.loop->setValue (1.0f);

    processor->synth.listeners.call ([] (PyxSynth::Listener& l) { l.multiSampleChanged(); });

    // Read after the broadcast, so that only the drag or the paint below could make a difference.
    const auto before = zone.start->getValue();
    pyx::test::dragThrough (display, { 0.0f, 10.0f }, juce::Array<juce::Point<float>> { juce::Point<float> (120.0f, 10.0f) });
    pyx::test::paintToImage (display);
    EXPECT_EQ (zone.start->getValue(), before);
    EXPECT_EQ (display.getHoveredMarker(), PyxSamplerDisplay::none);
}
} // namespace
