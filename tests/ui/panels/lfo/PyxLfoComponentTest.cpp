/*
 * Tests the panel of the second LFO, whose two target boxes and depth knob edit slots of the
 * shared modulation tree. The tree is the reference: boxes are set, slots are read back, and a
 * change in the slots can alter what both boxes show. Further tests cover a loaded state, a full
 * tree, and the waveform preview with its marker.
 */
#include "core/PyxAudioProcessor.h"
#include "core/modulation/PyxModulationDestination.h"
#include "engine/modulation/LFOGenerator.h"
#include "ui/panels/lfo/PyxLfoComponent.h"
#include "ui/panels/matrix/DestinationMenus.h"

#include "support/ComponentSearch.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::findNamed;

// The panel gets index 1, which is "LFO 2" in the tree. The widget references point into the panel
// and are therefore declared after it.
struct LfoPanel : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    MatrixTree& tree = *processor->synth.modMatrixTree;
    PyxLfoComponent panel { *processor, 1, tree };
    juce::ComboBox& target1 = *findNamed<juce::ComboBox> (panel, "lfoTargetComboBox1");
    juce::ComboBox& target2 = *findNamed<juce::ComboBox> (panel, "lfoTargetComboBox2");
    juce::Slider& depth1 = *findNamed<juce::Slider> (panel, "lfoTargetSendKnob1");

    // Fetches the child anew on each call, so it gives the current slot even after a loaded state
    // has replaced the slot objects.
    juce::ValueTree slot (int index) { return tree.tree.getChild (index); }
    juce::String destinationName (int place) { return tree.destinations[place]->idName; }
    int itemOf (int place) { return place + ModulationTargetMenu::firstDestinationId; }
};

TEST_F (LfoPanel, TargetsReserveFreeConnectionsAndFollowTheTree)
{
    ASSERT_EQ (tree.tree.getNumChildren(), 16);
    EXPECT_EQ (target1.getText(), "----------");
    EXPECT_EQ (target2.getText(), "----------");

    // The second target writes to slot 1 although slot 0 is free too: slot 0 is left for the first
    // target.
    target2.setSelectedId (itemOf (3), juce::sendNotificationSync);
    EXPECT_EQ (slot (1)[matrixslot::source].toString(), "LFO 2");
    EXPECT_EQ (slot (1)[matrixslot::dest].toString(), destinationName (3));

    // The connection of LFO 2 is now the first of its source: target 1 shows it.
    EXPECT_EQ (target1.getSelectedId(), itemOf (3));
    // With one connection left for this source, the second target has nothing to show and falls
    // back to no destination.
    EXPECT_EQ (target2.getSelectedId(), ModulationTargetMenu::noDestinationId);

    // Choosing no destination empties the destination but keeps the source, so slot 1 stays
    // reserved for this LFO.
    target1.setSelectedId (ModulationTargetMenu::noDestinationId, juce::sendNotificationSync);
    EXPECT_EQ (slot (1)[matrixslot::source].toString(), "LFO 2");
    EXPECT_EQ (slot (1)[matrixslot::dest].toString(), "");
}

TEST_F (LfoPanel, DepthTurnedBeforeChoosingADestinationIsKept)
{
    // Turning the knob first must claim slot 0 for its depth. Choosing the destination then has to
    // fill in that same slot without resetting 0.3 to a default.
    depth1.setValue (0.3, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ ((float) slot (0)[matrixslot::depth], 0.3f);

    target1.setSelectedId (itemOf (5), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ ((float) slot (0)[matrixslot::depth], 0.3f);
    EXPECT_EQ (slot (0)[matrixslot::source].toString(), "LFO 2");
}

TEST_F (LfoPanel, TargetsShowAndEditTheConnectionsOfALoadedState)
{
    tree.setConnection (0, "LFO 2", destinationName (3), 0.4f);
    const auto state = pyx::test::stateOf (*processor);
    // Emptying the slot after saving makes sure that the values seen below come from the loaded
    // state.
    tree.setConnection (0, {}, {}, 1.0f);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (target1.getSelectedId(), itemOf (3));
    EXPECT_FLOAT_EQ ((float) depth1.getValue(), 0.4f);

    // Box and knob are both tried after the load, since each could still be tied to the slot from
    // before.
    target1.setSelectedId (itemOf (5), juce::sendNotificationSync);
    depth1.setValue (0.6, juce::sendNotificationSync);
    EXPECT_EQ (slot (0)[matrixslot::dest].toString(), destinationName (5));
    EXPECT_FLOAT_EQ ((float) slot (0)[matrixslot::depth], 0.6f);
}

TEST_F (LfoPanel, AFullTreeOfOtherSourcesNeverGrows)
{
    // Gives all 16 slots to another source, so neither of the following edits can find a free one.
    for (int i = 0; i < tree.tree.getNumChildren(); ++i)
        tree.setConnection (i, "LFO 1", destinationName (i), 1.0f);

    depth1.setValue (0.7, juce::sendNotificationSync);
    target2.setSelectedId (itemOf (2), juce::sendNotificationSync);

    EXPECT_EQ (tree.tree.getNumChildren(), 16);
    // Nothing may be written in place of a missing slot, neither a "none" destination nor a
    // connection of this LFO, and the 16 slots stay 16.
    EXPECT_TRUE (tree.getConnectionsOf (matrixslot::dest, "none").isEmpty());
    EXPECT_TRUE (tree.getConnectionsOf (matrixslot::source, "LFO 2").isEmpty());
}

TEST_F (LfoPanel, PreviewFollowsThePhaseAndTheMarkerNeedsAVoice)
{
    auto& table = *findNamed<LfoTableComp> (panel, "lfoTable");
    table.setSize (200, 50);
    // Shape 0 is the table the preview is compared with; the test relies on it being the panel's
    // initial shape.
    const auto* sine = LFOGenerator::getShapeValues (0);

    // A phase of 0.25 over 2048 values is a shift of 512, so the preview must begin with
    // sine[512].
    processor->lfoParameters[1].phase->setValueNotifyingHost (0.25f);
    panel.refresh();
    ASSERT_EQ (table.getPreview().size(), 2048u);
    EXPECT_EQ (table.getPreview()[0], sine[512]);
    // The preview needs no note, but the marker does, and none is playing.
    EXPECT_FALSE (table.getMarker().isVisible());

    processor->lfoParameters[1].sync->setValueNotifyingHost (1.0f);
    panel.refresh();
    EXPECT_FALSE (findNamed (panel, "lfoRateKnob")->isVisible());
    EXPECT_TRUE (findNamed (panel, "lfoSyncedRateKnob")->isVisible());
}
} // namespace
