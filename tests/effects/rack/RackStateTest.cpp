/*
 * Checks how the rack's saved state is read and written: effect types and chain order as
 * semicolon-separated attributes, and module data as child elements. Most tests build a small
 * pluginParameters element with stateWith, pass it to readState and compare the slot types,
 * insertsOrder and postSendInserts. The post-send list depends on the chain order, so a read has
 * to sort it again, also while another thread is flipping the switches.
 */
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using pyx::test::RackRig;

namespace
{
juce::XmlElement stateWith (std::initializer_list<std::pair<const char*, const char*>> attributes)
{
    juce::XmlElement parameters ("pluginParameters");

    for (const auto& [key, value] : attributes)
        parameters.setAttribute (key, value);

    return parameters;
}

std::vector<int> toVector (const juce::Array<int>& list) { return { list.begin(), list.end() }; }

std::vector<int> insertTypes (const PyxFxProcessor& rack)
{
    std::vector<int> types;
    for (auto* slot : rack.inserts)
        types.push_back (slot->getEffectType());
    return types;
}
} // namespace

TEST (RackState, AnOrderThatDoesNotRunEveryInsertOnceBecomesTheSlotOrder)
{
    struct Case
    {
        const char* inserts;
        const char* order;
        std::vector<int> expectedOrder;
        std::vector<int> expectedTypes;
    };

    // Types belong to slots, not chain positions, so reversing the order leaves them alone. Short
    // lists fill up with 0, "x" reads as 0 and "4x" as 4. The 7 makes the order fall back to 0 to
    // 4, and the entry at that position also loses its type: slot 2 ends at 0, not 3.
    const Case cases[] = {
        { "5;4;3;2;1", "4;3;2;1;0", { 4, 3, 2, 1, 0 }, { 5, 4, 3, 2, 1 } },
        { "5;4;3;2;1", "0;0;0;0;0", { 0, 1, 2, 3, 4 }, { 5, 4, 3, 2, 1 } },
        { "5;4", "0;1;2;3;4", { 0, 1, 2, 3, 4 }, { 5, 4, 0, 0, 0 } },
        { "", "", { 0, 1, 2, 3, 4 }, { 0, 0, 0, 0, 0 } },
        { "5;4;3;2;1", "0;1;7;3;4", { 0, 1, 2, 3, 4 }, { 5, 4, 0, 2, 1 } },
        { "x;4;3;2;1", "1;0;2;3;4x", { 1, 0, 2, 3, 4 }, { 0, 4, 3, 2, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.inserts) + " / " + c.order);
        RackRig rig;
        rig.rack.readState (stateWith ({ { "inserts", c.inserts }, { "insertsOrder", c.order } }));
        EXPECT_EQ (toVector (rig.rack.insertsOrder), c.expectedOrder);
        EXPECT_EQ (insertTypes (rig.rack), c.expectedTypes);
    }
}

// A host automating the inserts' Post Send Status while a sound loads on
// another thread: the post-send list, sorted by the chain order the load
// rewrites, stays the switched-on inserts, each once.
TEST (RackState, PostSendSwitchesDuringAStateReadKeepThePostSendListWhole)
{
    constexpr int numReads = 2000;
    RackRig rig;
    // The two states differ only in chain order, so alternating them makes each read after the
    // first reverse the sort key under the other thread.
    const auto forward = stateWith ({ { "inserts", "0;0;0;0;0" }, { "insertsOrder", "0;1;2;3;4" } });
    const auto reversed = stateWith ({ { "inserts", "0;0;0;0;0" }, { "insertsOrder", "4;3;2;1;0" } });
    std::atomic<bool> done { false };

    std::thread loads ([&]
    {
        for (int read = 0; read < numReads; ++read)
            rig.rack.readState (read % 2 == 0 ? reversed : forward);
        done = true;
    });

    auto whole = true;

    // Stops at the first broken list, so a failure is reported once, or when the loading thread
    // has finished its last read.
    for (int round = 0; whole && ! done; ++round)
    {
        for (auto* slot : rig.rack.inserts)
            slot->getParameters().postSendStatus->setValue (round % 2 == 0 ? 1.0f : 0.0f);

        // Held while the list is copied and measured, so that both sizes describe the same moment.
        const juce::ScopedLock sl (rig.rack.rackLock);
        const std::set<int> distinct (rig.rack.postSendInserts.begin(), rig.rack.postSendInserts.end());
        // Equal sizes mean no duplicates. A set is sorted, so its first and last entries bound all
        // the others; an empty list is valid and must not be dereferenced.
        whole = distinct.size() == (size_t) rig.rack.postSendInserts.size()
             && (distinct.empty() || (*distinct.begin() >= 0 && *distinct.rbegin() < PyxFxProcessor::numInserts));
        EXPECT_TRUE (whole) << "round " << round << ": " << toVector (rig.rack.postSendInserts).size() << " entries, "
                            << distinct.size() << " distinct";
    }

    // The thread uses the rig by reference, and destroying a std::thread that is still joinable
    // ends the program, so the join comes before either goes out of scope.
    loads.join();
}

TEST (RackState, MissingKeysReadAsTheOldDefaultChain)
{
    RackRig rig;
    rig.rack.sends[0]->setEffectType (3);
    rig.rack.readState (stateWith ({}));

    EXPECT_EQ (insertTypes (rig.rack), (std::vector<int> { 1, 2, 11, 6, 2 }));
    EXPECT_EQ (toVector (rig.rack.insertsOrder), (std::vector<int> { 0, 1, 2, 3, 4 }));
    // Unlike the inserts, a missing sends key has no default chain: the type 3 set before the read
    // stays.
    EXPECT_EQ (rig.rack.sends[0]->getEffectType(), 3);

    rig.rack.readState (stateWith ({ { "sends", "26" } }));
    EXPECT_EQ (rig.rack.sends[0]->getEffectType(), 26) << "one entry sets the first send only";
}

TEST (RackState, ModulesKeepTheirOwnKeysOnlyWhenTheyWroteAny)
{
    RackRig rig;
    rig.host (*rig.rack.inserts[1], 1.0f, 0.0f).text = "kept";
    rig.host (*rig.rack.sends[1], 1.0f, 0.0f);

    juce::XmlElement parameters ("pluginParameters");
    rig.rack.writeState (parameters);
    EXPECT_NE (parameters.getChildByName ("insert1"), nullptr);
    EXPECT_EQ (parameters.getChildByName ("send1"), nullptr) << "an empty module state writes no child";
    EXPECT_EQ (parameters.getStringAttribute ("sends"), "0;1");

    RackRig other;
    // Hosted as type 2, while the first rig saved type 1. The inserts list is therefore rewritten
    // to name type 2 for slot 1, and the text is read through this reference taken before
    // readState.
    auto& module = other.host (*other.rack.inserts[1], 1.0f, 0.0f, 2);
    parameters.setAttribute ("inserts", "0;2;0;0;0");
    other.rack.readState (parameters);
    EXPECT_EQ (module.text, "kept");
}

TEST (RackState, RestoringTheOrderResortsThePostSendList)
{
    RackRig rig;
    rig.rack.inserts[1]->getParameters().postSendStatus->setValueNotifyingHost (1.0f);
    rig.rack.inserts[4]->getParameters().postSendStatus->setValueNotifyingHost (1.0f);

    rig.rack.readState (stateWith ({ { "inserts", "0;0;0;0;0" }, { "insertsOrder", "4;3;2;1;0" } }));
    // The list was 1, 4 under the slot order; with the chain reversed, insert 4 runs before insert
    // 1.
    EXPECT_EQ (toVector (rig.rack.postSendInserts), (std::vector<int> { 4, 1 }));
}
