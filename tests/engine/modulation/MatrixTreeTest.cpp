/*
 * Checks how a tree of modulation slots is edited, searched and restored from XML, and that an
 * evaluator attached to the tree follows it. Stored XML goes through restoreState into the tree's
 * child slots, and the evaluator turns a slot into a live connection once both of its named ends
 * are registered with it. The restore tests call only restoreState and then look at the slots and
 * the live connections, so the update between the two has to happen without an explicit rebuild.
 * Slot order matters throughout, since a connection is looked up by the index of its slot.
 */
#include "engine/modulation/MatrixTree.h"

#include "core/modulation/PyxModulationDestination.h"
#include "engine/modulation/PyxModulationMatrix.h"
#include "support/TestModulation.h"

#include <gtest/gtest.h>

using pyx::test::ConstantSource;

namespace
{
// Slot count the trees are built with. A restore fills up to this number but does not cut a longer
// stored list down to it.
constexpr int slots = 16;

// A missing property or an index out of range reads as an empty string, so an unset end compares
// equal to "".
juce::String sourceOf (const MatrixTree& tree, int slot) { return tree.tree.getChild (slot)["source"]; }
juce::String destOf (const MatrixTree& tree, int slot)   { return tree.tree.getChild (slot)["dest"]; }

std::unique_ptr<juce::XmlElement> parse (const juce::String& xml)
{
    // parseXML returns null for malformed text. The assertion stops on a typo in a test's XML in
    // debug builds, before the caller dereferences the result.
    auto element = juce::parseXML (xml);
    jassert (element != nullptr);
    return element;
}

// "<connection source=... dest=.../>" times count.
juce::String repeatSlot (const juce::String& slotXml, int count)
{
    juce::String xml;
    for (int i = 0; i < count; ++i)
        xml << slotXml;
    return xml;
}
} // namespace

TEST (MatrixTree, SetConnectionRewritesTheWholeSlotAndAppendsBeyondTheEnd)
{
    MatrixTree tree ("ModMatrix", slots);
    auto slot = tree.tree.getChild (3);
    // The four flags get the opposite of what setConnection should leave behind, so a flag it
    // forgets to reset shows up below.
    slot.setProperty ("invert", true, nullptr);
    slot.setProperty ("active", false, nullptr);
    slot.setProperty ("readonlysource", true, nullptr);
    slot.setProperty ("readonlydestination", true, nullptr);

    tree.setConnection (3, "LFO 1", "Cutoff", 0.5f);
    // An index past the end appends one slot at the end, so 40 lands at index 16. A negative index
    // changes nothing, which leaves 17 slots.
    tree.setConnection (40, "Mod Wheel", "Pitch", 0.25f);
    tree.setConnection (-1, "Mod Wheel", "Pitch", 0.25f);

    ASSERT_EQ (tree.tree.getNumChildren(), slots + 1);

    for (const auto& [index, source, dest, depth] : { std::tuple { 3, "LFO 1", "Cutoff", 0.5 },
                                                       std::tuple { slots, "Mod Wheel", "Pitch", 0.25 } })
    {
        const auto written = tree.tree.getChild (index);
        EXPECT_TRUE (written.hasType ("connection"));
        EXPECT_EQ (written["source"].toString(), source);
        EXPECT_EQ (written["dest"].toString(), dest);
        EXPECT_DOUBLE_EQ ((double) written["depth"], depth);
        EXPECT_FALSE ((bool) written["invert"]);
        EXPECT_TRUE ((bool) written["active"]);
        EXPECT_FALSE ((bool) written["readonlysource"]);
        EXPECT_FALSE ((bool) written["readonlydestination"]);
    }
}

TEST (MatrixTree, FindFreeSlotSkipsSlotsWithEitherEndAndIsMinusOneWhenFull)
{
    MatrixTree tree ("ModMatrix", slots);
    EXPECT_EQ (tree.findFreeSlot(), 0);

    // One end is enough to occupy a slot: slot 0 has only a source and slot 1 only a destination,
    // so 2 is the first free one.
    tree.tree.getChild (0).setProperty ("source", "LFO 1", nullptr);
    tree.tree.getChild (1).setProperty ("dest", "Cutoff", nullptr);
    EXPECT_EQ (tree.findFreeSlot(), 2);

    // Even slots get a source and odd ones a destination, so the tree counts as full without one
    // complete connection.
    for (int i = 2; i < slots; ++i)
        tree.tree.getChild (i).setProperty (i % 2 == 0 ? "source" : "dest", "x", nullptr);

    EXPECT_EQ (tree.findFreeSlot(), -1);
}

TEST (MatrixTree, GetConnectionsOfComparesExactly)
{
    MatrixTree tree ("ModMatrix", slots);
    tree.setConnection (2, "LFO 1", "Cutoff", 1.0f);
    tree.setConnection (3, "lfo 1", "Cutoff", 1.0f);
    tree.setConnection (5, "LFO 1", "Pitch", 1.0f);

    // Slot 3 differs from slot 2 only in case and is left out here, although both appear in the
    // search by destination.
    EXPECT_EQ (tree.getConnectionsOf ("source", "LFO 1"), juce::Array<int> ({ 2, 5 }));
    EXPECT_EQ (tree.getConnectionsOf ("dest", "Cutoff"), juce::Array<int> ({ 2, 3 }));
    EXPECT_TRUE (tree.getConnectionsOf ("hidden", true).isEmpty());
}

//==============================================================================
namespace
{
// A tree whose evaluator knows the sources "LFO 1" and "Mod Wheel" and the
// destinations "Cutoff" and "Pitch".
class MatrixTreeRestore : public ::testing::Test
{
protected:
    MatrixTreeRestore()
    {
        for (auto* source : { &lfo, &wheel })
            evaluator.addSource (source);
        for (auto* destination : { &cutoff, &pitch })
            evaluator.addDestination (destination);
        // The sources and destinations have to be registered first, since slots are matched
        // against them by name.
        evaluator.rebuildConnections();
    }

    void restore (const juce::String& slotsXml, const char* tag = "ModMatrix")
    {
        // The parsed element is a temporary that lives until restoreState returns, so the tree
        // must not keep pointers into it.
        tree->restoreState (*parse (juce::String ("<PYX2><") + tag + ">" + slotsXml + "</" + tag + "></PYX2>"));
    }

    MatrixTree::Ptr tree { new MatrixTree ("ModMatrix", slots) };
    ConstantSource lfo { "LFO 1", false }, wheel { "Mod Wheel", true };
    PyxModulationDestination cutoff { "Cutoff", "Filter 1 Cutoff", false }, pitch { "Pitch", "Pitch", false };
    // Declared last, so it is built after the tree and the ends it refers to and destroyed before
    // them.
    PyxModulationMatrix evaluator { tree, false };
};
} // namespace

TEST_F (MatrixTreeRestore, TopsUpToTheSlotCountAfterDroppingHiddenSlots)
{
    const juce::String lfoSlot = "<connection source='LFO 1' dest='Cutoff'/>";
    const juce::String hiddenSlot = "<connection source='Mod Wheel' dest='Pitch' hidden='1'/>";

    struct Case
    {
        juce::String slotsXml;
        int expectedSlots;
        int expectedLfoSlots;
    };

    // Ten stored slots are topped up to 16, while 18 and 64 stay as they are. Hidden slots go
    // before the count is taken: 2 + 7 visible ones leave 9, and 64 survive with a hidden slot at
    // either end.
    for (const auto& c : { Case { repeatSlot (lfoSlot, 10), slots, 10 },
                           Case { repeatSlot (lfoSlot, 2) + hiddenSlot + repeatSlot (lfoSlot, 7), slots, 9 },
                           Case { repeatSlot (lfoSlot, 18), 18, 18 },
                           Case { repeatSlot (lfoSlot, 64), 64, 64 },
                           Case { hiddenSlot + repeatSlot (lfoSlot, 64) + hiddenSlot, 64, 64 } })
    {
        SCOPED_TRACE (c.slotsXml);
        restore (c.slotsXml);

        ASSERT_EQ (tree->tree.getNumChildren(), c.expectedSlots);
        EXPECT_EQ (tree->getConnectionsOf ("source", "LFO 1").size(), c.expectedLfoSlots);
        EXPECT_TRUE (tree->getConnectionsOf ("source", "Mod Wheel").isEmpty());
        // Dropping a hidden slot leaves no gap, so the first free index equals the number of
        // filled slots, or is -1 when the filled ones make up the whole tree.
        EXPECT_EQ (tree->findFreeSlot(), c.expectedLfoSlots < c.expectedSlots ? c.expectedLfoSlots : -1);
        EXPECT_EQ (evaluator.getNumLiveConnections(), c.expectedLfoSlots);
    }
}

// A stored tree claiming far more slots than a matrix has keeps its first 64
// in order, whatever comes after them.
TEST_F (MatrixTreeRestore, KeepsOnlyTheFirst64StoredSlots)
{
    juce::XmlElement state ("PYX2");
    auto* matrix = state.createNewChildElement ("ModMatrix");

    // Counting down while prepending leaves the children in ascending order, and depth records
    // each one's position. The parent element takes ownership of each slot.
    for (int i = 100000; --i >= 0;) // put in front, as appending walks the list
    {
        auto* slot = new juce::XmlElement ("connection");
        slot->setAttribute ("source", "LFO 1");
        slot->setAttribute ("dest", "Cutoff");
        slot->setAttribute ("depth", i);
        matrix->prependChildElement (slot);
    }

    // Sits before all the others, so it would push out the slot with depth 63 if hidden slots
    // counted towards the limit.
    auto* hidden = new juce::XmlElement ("connection");
    hidden->setAttribute ("hidden", 1);
    matrix->prependChildElement (hidden);

    tree->restoreState (state);

    ASSERT_EQ (tree->tree.getNumChildren(), MatrixTree::maxStoredSlots);
    EXPECT_EQ (evaluator.getNumLiveConnections(), MatrixTree::maxStoredSlots);
    for (int i = 0; i < MatrixTree::maxStoredSlots; ++i)
        EXPECT_EQ ((int) tree->tree.getChild (i)["depth"], i);
}

TEST_F (MatrixTreeRestore, FindsItsElementIgnoringCaseAndOtherwiseKeepsItsSlots)
{
    // The element is found by its lower-case tag, but the tree keeps its own type name rather than
    // taking over the stored spelling.
    restore ("<connection source='LFO 1' dest='Cutoff'/>", "modmatrix");
    EXPECT_EQ (sourceOf (*tree, 0), "LFO 1");
    EXPECT_TRUE (tree->tree.hasType ("ModMatrix"));

    // Leaves 15 slots. The next restore finds no matching element, so it keeps the existing slots
    // and their connection, yet still tops the tree up to 16.
    tree->tree.removeChild (15, nullptr);
    restore ("<connection source='Mod Wheel' dest='Pitch'/>", "MacroMatrix");

    EXPECT_EQ (tree->tree.getNumChildren(), slots);
    EXPECT_EQ (sourceOf (*tree, 0), "LFO 1");
    EXPECT_EQ (evaluator.getNumLiveConnections(), 1);
}

TEST_F (MatrixTreeRestore, LoadsTheSoundSlotsAndDropsTheRest)
{
    struct Case
    {
        const char* slotsXml;
        const char* source; // of slot 0 after the restore
        const char* dest;
        double depth;
        bool live;
    };

    // Names keep their stored spelling while the evaluator matches them ignoring case, so 'lfo 1'
    // connects to "LFO 1". This is looser than getConnectionsOf, which compares exactly.
    const Case cases[] = {
        { "<connection source='lfo 1' dest='CUTOFF' depth='-1.5e-1'/>", "lfo 1", "CUTOFF", -0.15, true },
        { "<connection source='LFO 1' depth='0.5'/>", "LFO 1", "", 0.5, false },
        // Names that nothing registered yet: the slot stays as stored, unconnected.
        { "<connection source='LFO 9' dest='Cutoff' depth='0.5'/>", "LFO 9", "Cutoff", 0.5, false },
        { "<connection source='LFO 1' dest='Resonance' depth='0.5'/>", "LFO 1", "Resonance", 0.5, false },
        // Depths that are no numbers read as the default depth.
        { "<connection source='LFO 1' dest='Cutoff' depth='abc'/>", "LFO 1", "Cutoff", 1.0, true },
        { "<connection source='LFO 1' dest='Cutoff' depth=''/>", "LFO 1", "Cutoff", 1.0, true },
        { "<connection source='LFO 1' dest='Cutoff' depth='nan'/>", "LFO 1", "Cutoff", 1.0, true },
        { "<connection source='LFO 1' dest='Cutoff' depth='1e999'/>", "LFO 1", "Cutoff", 1.0, true },
        { "<connection source='LFO 1' dest='Cutoff' depth='0.5x'/>", "LFO 1", "Cutoff", 1.0, true },
        // Children that are no slots are dropped.
        { "<slot source='LFO 1' dest='Cutoff'/>text<connection source='Mod Wheel' dest='Pitch' depth='0.25'/>",
          "Mod Wheel", "Pitch", 0.25, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.slotsXml);
        // Each case restores over the previous one, so a slot or connection left behind by the old
        // state would also fail here.
        restore (c.slotsXml);

        const auto slot = tree->tree.getChild (0);
        EXPECT_EQ (tree->tree.getNumChildren(), slots);
        EXPECT_EQ (sourceOf (*tree, 0), c.source);
        EXPECT_EQ (destOf (*tree, 0), c.dest);
        // The fallback of 1.0 lets a slot without a depth property pass as one holding the default
        // depth.
        EXPECT_DOUBLE_EQ ((double) slot.getProperty ("depth", 1.0), c.depth);

        const auto* connection = evaluator.getConnection (0);
        // Fatal on purpose: the depth check below needs to know whether a connection exists.
        ASSERT_EQ (connection != nullptr, c.live);
        EXPECT_EQ (evaluator.getNumLiveConnections(), c.live ? 1 : 0);

        if (connection != nullptr)
            EXPECT_FLOAT_EQ (connection->depth, (float) c.depth);
    }
}

TEST_F (MatrixTreeRestore, ASlotConnectsWhenItsEndsAreRegisteredAfterTheRestore)
{
    restore ("<connection source='Arp 1' dest='Cutoff' depth='0.5'/>"
             "<connection source='LFO 1' dest='Zone 2 Start' depth='0.25'/>");

    // Both are declared before the evaluator that refers to them, so they outlive it.
    ConstantSource arp { "Arp 1", true };
    PyxModulationDestination zoneStart { "Zone 2 Start", "Sampler 2 Start", false };
    PyxModulationMatrix late { tree, false };
    late.addSource (&lfo);
    late.addDestination (&cutoff);
    // Each slot still lacks one end: slot 0 its source and slot 1 its destination.
    EXPECT_EQ (late.getNumLiveConnections(), 0);

    // Each registration completes one slot, and no rebuild is requested in between.
    late.addSource (&arp);
    late.addDestination (&zoneStart);

    struct Case
    {
        int slot;
        PyxModulationSource* source;
        PyxModulationDestination* destination;
        float depth;
    };

    for (const auto& c : { Case { 0, &arp, &cutoff, 0.5f }, Case { 1, &lfo, &zoneStart, 0.25f } })
    {
        const auto* connection = late.getConnection (c.slot);
        ASSERT_NE (connection, nullptr) << c.slot;
        EXPECT_EQ (connection->source, c.source);
        EXPECT_EQ (connection->destination, c.destination);
        EXPECT_FLOAT_EQ (connection->depth, c.depth);
    }

    // Later registrations must not count a connection twice. These two are known only to the late
    // evaluator, so one connection each gives exactly 1.
    EXPECT_EQ (arp.useCount, 1);
    EXPECT_EQ (zoneStart.useCount, 1);
}
