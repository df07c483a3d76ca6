/*
 * Checks the small envelope panel against the processor's second graphical envelope and the
 * modulation tree. Edits are tried in both directions: widgets must write to the envelope or tree,
 * and changes made there must show in the widgets. Button clicks and envelope changes pass through
 * the message loop, while the target box is checked directly after its notification.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/genv/PyxGEnvComponent.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::findNamed;

// Member order matters: the envelope reference and the panel both use the processor, so it must be
// built before them and destroyed after them.
struct GEnvPanel : ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    PyxGEnv& envelope = *processor->graphicalEnvelopes[1];
    PyxGEnvComponent panel { "GEnv", *processor, processor->gEnvParameters[1], envelope, 1 };

    // The click is posted as a message; running the loop delivers it before the caller checks the
    // result.
    void press (const char* name)
    {
        findNamed<juce::Button> (panel, name)->triggerClick();
        pyx::test::runMessageLoopFor (20);
    }
};

TEST_F (GEnvPanel, GridSizeStaysWithinOneToThirtyTwo)
{
    auto& knob = *findNamed<juce::Slider> (panel, "GEnvGridSizeHKnob");
    EXPECT_EQ (knob.getValue(), 8.0);

    // Starts at the lower limit, so the decrement would give 0 if the range were not kept. The
    // upper limit is tried the same way with 32.
    knob.setValue (1.0, juce::sendNotificationSync);
    press ("GEnvGridSizeHDecButton");
    EXPECT_EQ (envelope.getGridSizeH(), 1);

    knob.setValue (32.0, juce::sendNotificationSync);
    press ("GEnvGridSizeHIncButton");
    EXPECT_EQ (envelope.getGridSizeH(), 32);

    // One step down from 32 gives 31, which also shows that the refused increment left no hidden
    // count behind.
    press ("GEnvGridSizeHDecButton");
    EXPECT_EQ (envelope.getGridSizeH(), 31);
}

TEST_F (GEnvPanel, FollowsEditsOfTheSameEnvelopeElsewhere)
{
    envelope.setGridSizeH (5);
    envelope.setSnap (true);
    pyx::test::runMessageLoopFor (20);
    EXPECT_EQ (findNamed<juce::Slider> (panel, "GEnvGridSizeHKnob")->getValue(), 5.0);
    EXPECT_TRUE (findNamed<juce::Button> (panel, "GEnvSnapButton")->getToggleState());
}

TEST_F (GEnvPanel, TargetWritesTheEnvelopesConnectionAndNoVoiceHidesTheMarker)
{
    auto& tree = *processor->synth.modMatrixTree;
    auto& target = *findNamed<juce::ComboBox> (panel, "GEnvTargetComboBox");
    EXPECT_EQ (target.getSelectedId(), 0);

    // Item IDs are the destination's place plus firstDestinationId, so this picks destinations[4].
    target.setSelectedId (ModulationTargetMenu::firstDestinationId + 4, juce::sendNotificationSync);
    const auto slots = tree.getConnectionsOf (matrixslot::source, envelope.idName);
    ASSERT_EQ (slots.size(), 1);
    EXPECT_EQ (tree.tree.getChild (slots[0])[matrixslot::dest].toString(), tree.destinations[4]->idName);

    // No note has been started, so there is no voice whose position the marker could show.
    panel.refresh();
    EXPECT_FALSE (panel.getNodeEditor().getPlayHeadMarker().isVisible());

    // Sync swaps the free rate knob for the synced one; refresh() is called by hand to bring the
    // panel up to date.
    processor->gEnvParameters[1].sync->setValueNotifyingHost (1.0f);
    panel.refresh();
    EXPECT_FALSE (findNamed (panel, "GEnvRateKnob")->isVisible());
    EXPECT_TRUE (findNamed (panel, "GEnvSyncedRateKnob")->isVisible());
}
TEST_F (GEnvPanel, TargetShowsAndEditsTheConnectionOfALoadedState)
{
    auto& tree = *processor->synth.modMatrixTree;
    auto& target = *findNamed<juce::ComboBox> (panel, "GEnvTargetComboBox");
    // Slot 3 is filled, saved and then emptied again, so the connection shown after the load must
    // come from the state.
    tree.setConnection (3, envelope.idName, tree.destinations[2]->idName, 1.0f);
    const auto state = pyx::test::stateOf (*processor);
    tree.setConnection (3, {}, {}, 1.0f);
    processor->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (target.getSelectedId(), ModulationTargetMenu::firstDestinationId + 2);

    target.setSelectedId (ModulationTargetMenu::firstDestinationId + 4, juce::sendNotificationSync);
    // The edit must reach slot 3 of the tree as it is after loading. Writing to a slot object held
    // from before would leave this one at destinations[2].
    EXPECT_EQ (tree.tree.getChild (3)[matrixslot::dest].toString(), tree.destinations[4]->idName);
}
} // namespace
