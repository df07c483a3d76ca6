/*
 * Runs the modulation matrix with two evaluators over one shared tree of slots, one built as
 * processor-wide and one as a voice's, and reads what lands in the destination buffers. A test
 * writes routes into the tree, renders a span and compares samples, use counts or render counts.
 * The sources hold constant values, so an expected sample is a plain sum of value times depth. A
 * full render goes through the global evaluator first and the voice's second, because a global
 * destination collects from both. The last test runs that same render on a second thread while the
 * tree is being edited.
 */
#include "engine/modulation/PyxModulationMatrix.h"

#include "core/modulation/PyxModulationDestination.h"
#include "support/MallocCounter.h"
#include "support/TestModulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using pyx::test::ConstantSource;

namespace
{
// The size handed to each MatrixTree. The tests write at most five routes, so their lists fit.
constexpr int slots = 16;
constexpr int blockSize = 64;

// Only the two names must be given: { "LFO 1", "Pitch" } is an active, non-inverted route at depth
// 1.
struct Slot
{
    const char* source;
    const char* dest;
    float depth = 1.0f;
    bool invert = false;
    bool active = true;
};

// Replaces the whole routing, so that no route of an earlier case lingers behind a shorter list.
// The list must fit the tree: getChild past the end yields an invalid ValueTree, which takes no
// properties.
void writeSlots (MatrixTree& tree, std::initializer_list<Slot> list)
{
    for (int i = 0; i < tree.tree.getNumChildren(); ++i)
        tree.setConnection (i, {}, {}, 1.0f);

    int index = 0;
    for (const auto& slot : list)
    {
        tree.setConnection (index, slot.source, slot.dest, slot.depth);
        // setConnection is given neither flag, so both are written out for each listed slot and
        // never depend on what an earlier case left there.
        tree.tree.getChild (index).setProperty ("invert", slot.invert, nullptr);
        tree.tree.getChild (index).setProperty ("active", slot.active, nullptr);
        ++index;
    }
}

// Reads the raw sample even if nothing uses the destination, so it can show what an earlier block
// left behind. modulationAt hides such leftovers.
float valueAt (const PyxModulationDestination& destination, int sample = 0)
{
    return destination.modulationBuffer.getSample (0, sample);
}

// What a parameter reads: its buffer counts only while something uses it.
float modulationAt (const PyxModulationDestination& destination, int sample = 0)
{
    // A forced destination counts whatever its buffer holds. Otherwise it takes a use and a buffer
    // that was written since its last clear.
    const bool holds = destination.forceActive || (destination.useCount > 0 && ! destination.modulationBuffer.hasBeenCleared());
    return holds ? valueAt (destination, sample) : 0.0f;
}

// The slots of tree that route one of sources to one of dests.
int countRoutes (const MatrixTree& tree, std::initializer_list<juce::StringRef> sources, std::initializer_list<juce::StringRef> dests)
{
    // This comparison is case-sensitive, unlike the evaluator's name matching, so slots counted
    // here must spell their names exactly as the lists do.
    const auto contains = [] (std::initializer_list<juce::StringRef> names, const juce::var& name) {
        return std::any_of (names.begin(), names.end(), [&name] (juce::StringRef n) { return name.toString() == n; });
    };

    // Depth, invert and active play no part, because the use counts this is compared with also
    // include slots at depth 0 or switched off.
    int count = 0;
    for (const auto& slot : tree.tree)
        count += contains (sources, slot["source"]) && contains (dests, slot["dest"]) ? 1 : 0;

    return count;
}

// One processor-wide evaluator and one voice evaluator over a shared tree:
// the voice's per-voice LFO and cutoff, the global mod wheel and macro, and a
// global effect parameter.
class ModulationMatrix : public ::testing::Test
{
protected:
    // Both evaluators know the wheel, the macro and fxMix, but only the voice knows the LFO,
    // cutoff and pitch. A slot from LFO 1 to Cutoff therefore resolves in one evaluator and counts
    // as one use, not two. Ends are registered before the buffers are sized and the connections
    // built.
    ModulationMatrix()
    {
        for (auto* source : { &wheel, &macro })
        {
            global.addSource (source);
            voice.addSource (source);
        }

        global.addDestination (&fxMix);
        voice.addSource (&lfo);
        for (auto* destination : { &cutoff, &pitch, &fxMix })
            voice.addDestination (destination);

        for (auto* source : std::initializer_list<PyxModulationSource*> { &lfo, &wheel, &macro })
            source->prepare (blockSize, 48000.0);

        global.prepareBuffers (blockSize);
        voice.prepareBuffers (blockSize);
        global.rebuildConnections();
        voice.rebuildConnections();
    }

    // The processor's evaluator for the whole block, then the voice's.
    void renderBlock (int numSamples = blockSize, bool renderMacros = true)
    {
        // The global pass starts fxMix afresh and the voice then adds to it. In the opposite order
        // the voice's share would be lost.
        global.prepareDestinations (0, numSamples);
        global.process (0, numSamples, true);
        voice.prepareDestinations (0, numSamples);
        voice.process (0, numSamples, renderMacros);
    }

    // Both evaluators are built from this one tree, so a single slot edit reroutes both. It has to
    // be declared before them.
    MatrixTree::Ptr tree { new MatrixTree ("ModMatrix", slots) };
    // The three values are multiples of 0.25, exact in binary, and differ from each other, so a
    // sum shows which sources reached a destination.
    ConstantSource lfo { "LFO 1", false, 0.5f };
    ConstantSource wheel { "Mod Wheel", true, 0.25f };
    ConstantSource macro { "Macro 1", true, 0.75f, true };
    PyxModulationDestination cutoff { "Cutoff", "Filter 1 Cutoff", false };
    PyxModulationDestination pitch { "Pitch", "Osc 1 Pitch", false };
    PyxModulationDestination fxMix { "FX Mix", "Insert Fx 1 Mix", true };
    // Registered by a test after preparing: a sampler zone's parameter and a lane.
    PyxModulationDestination zonePitch { "Zone Pitch", "Sampler 1 Zone 2 Pitch", false };
    ConstantSource lane { "Arp Lane", false, 0.25f };
    // Last, so that every end they count uses of outlives them.
    PyxModulationMatrix global { tree, true };
    PyxModulationMatrix voice { tree, false };
};
} // namespace

TEST_F (ModulationMatrix, SumsEveryApplicableSlotIntoItsDestination)
{
    struct Case
    {
        const char* name;
        // An initializer_list does not own its elements. The arrays behind it live as long as
        // `cases`, which the rows initialise in place, so a Case must not be copied out to outlive
        // it.
        std::initializer_list<Slot> slots;
        float cutoff;
        int lfoUses, cutoffUses;
    };

    // The LFO holds 0.5, so depth 0.5 adds 0.25; two such slots give 0.5, and an inverted third
    // takes 0.25 away again. The wheel's 0.25 at depth 2 gives 0.5. Use counts depend on the names
    // alone: one unknown end leaves the known end uncounted as well.
    const Case cases[] = {
        { "one slot", { { "LFO 1", "Cutoff", 0.5f } }, 0.25f, 1, 1 },
        { "same route twice", { { "LFO 1", "Cutoff", 0.5f }, { "LFO 1", "Cutoff", 0.5f } }, 0.5f, 2, 2 },
        { "an inverted third cancels one",
          { { "LFO 1", "Cutoff", 0.5f }, { "LFO 1", "Cutoff", 0.5f }, { "LFO 1", "Cutoff", 0.5f, true } }, 0.25f, 3, 3 },
        { "names ignore case", { { "lfo 1", "CUTOFF", 1.0f } }, 0.5f, 1, 1 },
        { "depth 0 still counts as a use", { { "LFO 1", "Cutoff", 0.0f } }, 0.0f, 1, 1 },
        { "switched off still counts as a use", { { "LFO 1", "Cutoff", 1.0f, false, false } }, 0.0f, 1, 1 },
        { "global source, per-voice destination", { { "Mod Wheel", "Cutoff", 2.0f } }, 0.5f, 0, 1 },
        { "unknown names", { { "LFO 2", "Cutoff" }, { "LFO 1", "Resonance" } }, 0.0f, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeSlots (*tree, c.slots);
        renderBlock();

        // Read through modulationAt because in the last case nothing uses cutoff, and its buffer
        // may still hold the 0.5 of the case before.
        EXPECT_FLOAT_EQ (modulationAt (cutoff), c.cutoff);
        EXPECT_FLOAT_EQ (modulationAt (cutoff, blockSize - 1), c.cutoff);
        EXPECT_EQ (lfo.useCount, c.lfoUses);
        EXPECT_EQ (cutoff.useCount, c.cutoffUses);
    }
}

// None of the edits is followed by a rebuildConnections on the fixture's evaluators: the counts
// must be right as soon as the property has changed.
TEST_F (ModulationMatrix, UseCountsFollowSlotEditsAndEvaluatorLifetime)
{
    tree->setConnection (0, "LFO 1", "Cutoff", 1.0f);
    // A ValueTree is a handle to shared data, so setting a property on this copy edits the slot in
    // the tree itself.
    auto slot = tree->tree.getChild (0);

    const auto expectUses = [&] (int lfoUses, int cutoffUses, int fxUses) {
        EXPECT_EQ (lfo.useCount, lfoUses);
        EXPECT_EQ (cutoff.useCount, cutoffUses);
        EXPECT_EQ (fxMix.useCount, fxUses);
    };

    expectUses (1, 1, 0);

    // A route needs both ends. Losing its source releases cutoff too, although the slot still
    // names it.
    slot.setProperty ("source", "nothing", nullptr);
    expectUses (0, 0, 0);
    EXPECT_EQ (voice.getConnection (0), nullptr);

    slot.setProperty ("source", "LFO 1", nullptr);
    expectUses (1, 1, 0);

    // The LFO keeps its one use while the other end moves from cutoff to fxMix. The global
    // evaluator knows fxMix but not the LFO, so it adds no use of its own.
    slot.setProperty ("dest", "FX Mix", nullptr);
    expectUses (1, 0, 1);

    {
        // Each evaluator that resolves the slot holds its own use of both ends, 1 + 1 = 2. Its
        // destructor at the closing brace gives back its share and leaves the first voice's alone.
        PyxModulationMatrix secondVoice (tree, false);
        secondVoice.addSource (&lfo);
        secondVoice.addDestination (&fxMix);
        secondVoice.rebuildConnections();
        expectUses (2, 0, 2);
    }

    expectUses (1, 0, 1);

    // The removed slot is not refilled, so the removal by itself has to release both ends.
    tree->tree.removeChild (0, nullptr);
    expectUses (0, 0, 0);
}

TEST_F (ModulationMatrix, PerVoiceSourceIntoGlobalDestinationSumsTheVoices)
{
    // A voice with an LFO of its own under the shared name, so the one "LFO 1" slot resolves to a
    // different source in each evaluator. The evaluator is declared after the LFO and thus
    // destroyed first, while the LFO whose uses it counts still exists.
    struct Voice
    {
        Voice (MatrixTree::Ptr tree, float lfoValue, PyxModulationDestination& fx, PyxModulationSource& wheel)
            : lfo ("LFO 1", false, lfoValue), evaluator (tree, false)
        {
            lfo.prepare (blockSize, 48000.0);
            evaluator.addSource (&lfo);
            evaluator.addSource (&wheel);
            evaluator.addDestination (&fx);
            evaluator.prepareBuffers (blockSize);
            evaluator.rebuildConnections();
        }

        ConstantSource lfo;
        PyxModulationMatrix evaluator;
    };

    // Held by pointer so that a growing vector never moves an LFO whose address an evaluator was
    // given.
    std::vector<std::unique_ptr<Voice>> voices;
    for (const float value : { 0.125f, 0.25f, 0.5f })
        voices.push_back (std::make_unique<Voice> (tree, value, fxMix, wheel));

    writeSlots (*tree, { { "LFO 1", "FX Mix" }, { "Mod Wheel", "FX Mix", 2.0f } });

    // With sounding at 0 only the processor's pass runs, and it still has to wipe what the voices
    // added in the block before.
    const auto renderWithVoices = [&] (int sounding) {
        global.prepareDestinations (0, blockSize);
        global.process (0, blockSize, true);

        for (int v = 0; v < sounding; ++v)
        {
            voices[(size_t) v]->evaluator.prepareDestinations (0, blockSize);
            // The last argument asks for macros and is true for the last sounding voice alone.
            voices[(size_t) v]->evaluator.process (0, blockSize, v == sounding - 1);
        }
    };

    // The wheel's global route is the processor's alone; each voice adds its LFO.
    for (const auto& [sounding, expected] : { std::pair { 3, 0.5f + 0.875f }, std::pair { 1, 0.5f + 0.125f },
                                              std::pair { 0, 0.5f }, std::pair { 3, 0.5f + 0.875f } })
    {
        // The wheel gives 0.25 * 2 = 0.5 and the three LFOs 0.125 + 0.25 + 0.5 = 0.875. If each
        // voice applied the wheel's route as well, three voices would bring that part to 2.0.
        // Going from 3 voices to 1 to 0 exposes sums carried over from the block before.
        SCOPED_TRACE (sounding);
        renderWithVoices (sounding);
        EXPECT_FLOAT_EQ (valueAt (fxMix), expected);
        EXPECT_FLOAT_EQ (valueAt (fxMix, blockSize - 1), expected);
    }
}

TEST_F (ModulationMatrix, VoiceRendersEachSourceOnceAndGlobalOnesOnlyWhenMacrosAsked)
{
    // The LFO feeds two destinations, so rendering once per route would count 2. The macro feeds
    // one destination of the voice and one global one, which belongs to the processor's pass.
    writeSlots (*tree, { { "LFO 1", "Cutoff" },
                         { "LFO 1", "Pitch" },
                         { "Mod Wheel", "Cutoff" },
                         { "Macro 1", "Cutoff" },
                         { "Macro 1", "FX Mix" } });

    struct Case
    {
        bool renderMacros;
        int lfo, wheel, macro; // renders by the voice evaluator
    };

    // Without renderMacros the voice renders the macro zero times, yet cutoff still receives its
    // 0.75: the voice then reads what was rendered before it ran. The same holds for the wheel in
    // both cases.
    for (const auto& c : { Case { false, 1, 0, 0 }, Case { true, 1, 0, 1 } })
    {
        SCOPED_TRACE (c.renderMacros);

        global.prepareDestinations (0, blockSize);
        global.process (0, blockSize, true);
        EXPECT_FLOAT_EQ (valueAt (fxMix), 0.75f);

        // Reset after the processor's pass, so that its renders stay out of the counts.
        for (auto* source : { &lfo, &wheel, &macro })
            source->renders = 0;

        voice.prepareDestinations (0, blockSize);
        voice.process (0, blockSize, c.renderMacros);

        EXPECT_EQ (lfo.renders, c.lfo);
        EXPECT_EQ (wheel.renders, c.wheel);
        EXPECT_EQ (macro.renders, c.macro);
        EXPECT_FLOAT_EQ (valueAt (cutoff), 0.5f + 0.25f + 0.75f);
        EXPECT_FLOAT_EQ (valueAt (pitch), 0.5f);
        EXPECT_FLOAT_EQ (valueAt (fxMix), 0.75f); // both ends global: not the voice's
    }
}

TEST_F (ModulationMatrix, PreparingClearsDestinationsInUseOrForcedActiveOnly)
{
    writeSlots (*tree, { { "LFO 1", "Cutoff" } });
    renderBlock();
    pitch.modulationBuffer.setSample (0, 0, 3.0f); // a reader's in-place edit

    // With no slot on pitch and no force, preparing passes it by and the 3.0 survives the next
    // block.
    pitch.forceActive = false;
    renderBlock();
    EXPECT_FLOAT_EQ (valueAt (pitch), 3.0f);
    EXPECT_FLOAT_EQ (valueAt (cutoff), 0.5f);

    pitch.forceActive = true;
    voice.rebuildConnections(); // the plan takes up the flag
    renderBlock();
    EXPECT_FLOAT_EQ (valueAt (pitch), 0.0f);
    // setSample drops the buffer's cleared flag, so the flag can only be back because preparing
    // cleared the buffer.
    EXPECT_TRUE (pitch.modulationBuffer.hasBeenCleared());
}

// Each evaluator clears what its own connections target, so a destination
// keeps one span's modulation wherever the slot that reaches it lives: moved
// to another destination, or in the other tree of the same voice.
TEST_F (ModulationMatrix, ADestinationHoldsOneSpansModulationWhicheverSlotReachesIt)
{
    writeSlots (*tree, { { "LFO 1", "Cutoff" } });
    renderBlock();
    tree->tree.getChild (0).setProperty ("dest", "Pitch", nullptr);

    // Several spans, because an evaluator that added without clearing would stand at 1.5 after
    // three of them instead of 0.5.
    for (int span = 0; span < 3; ++span)
        renderBlock();

    EXPECT_FLOAT_EQ (modulationAt (pitch), 0.5f);
    EXPECT_FLOAT_EQ (modulationAt (cutoff), 0.0f) << "no longer in use";

    // Cutoff is now reached from a second tree only, so `other` alone has to clear it. Without
    // that, its 0.5 * 0.5 = 0.25 would grow to 0.75 over the three spans.
    MatrixTree::Ptr otherTree { new MatrixTree ("MacroMatrix", slots) };
    PyxModulationMatrix other (otherTree, false);
    other.addSource (&lfo);
    other.addDestination (&cutoff);
    other.prepareBuffers (blockSize);
    otherTree->setConnection (0, "LFO 1", "Cutoff", 0.5f);

    for (int span = 0; span < 3; ++span)
    {
        renderBlock();
        other.prepareDestinations (0, blockSize);
        other.process (0, blockSize, true);
    }

    EXPECT_FLOAT_EQ (modulationAt (cutoff), 0.25f);
    EXPECT_FLOAT_EQ (modulationAt (pitch), 0.5f);
}

TEST_F (ModulationMatrix, ProcessingAllocatesNothingOnceBuffersHaveGrown)
{
    writeSlots (*tree, { { "LFO 1", "Cutoff", 0.5f },
                         { "LFO 1", "FX Mix", 0.5f },
                         { "Mod Wheel", "Pitch", 0.25f, true },
                         { "Macro 1", "Cutoff" },
                         { "Mod Wheel", "FX Mix" } });
    // An uncounted render first, so that whatever grows on first use has grown before counting
    // starts.
    renderBlock();

    pyx::test::ScopedMallocCounter counter;

    for (int block = 0; block < 8; ++block)
    {
        // Alternating the flag takes both ways of handling macros through the count. The block
        // number doubles as the start sample of the one-sample span, 0 to 7.
        renderBlock (blockSize, block % 2 == 0);

        // Block-rate evaluation: spans of one sample.
        voice.prepareDestinations (block, 1);
        voice.process (block, 1, true);
    }

    EXPECT_EQ (counter.getCalls(), 0u);
}

TEST_F (ModulationMatrix, WhatRegistersAfterPreparingIsSizedBeforeItsFirstSpan)
{
    // A sampler zone's parameter and a source that join while the host plays.
    voice.addSource (&lane);
    voice.addDestination (&zonePitch);
    // Neither end was registered when prepareBuffers ran and nothing here prepares them, so their
    // buffers must get their size during registration or this edit, outside the counted render.
    writeSlots (*tree, { { "Arp Lane", "Zone Pitch" }, { "LFO 1", "Cutoff" } });

    // Copied out so that the counter is gone before the expectations run, which may allocate
    // themselves.
    std::size_t calls = 0;
    {
        pyx::test::ScopedMallocCounter counter;
        renderBlock(); // the prepared span from the first block on
        calls = counter.getCalls();
    }

    EXPECT_EQ (calls, 0u);
    EXPECT_FLOAT_EQ (valueAt (zonePitch, blockSize - 1), 0.25f);
    EXPECT_FLOAT_EQ (valueAt (cutoff, blockSize - 1), 0.5f);
}

// While the message thread rewires the tree in every way it can (slot edits,
// added and removed slots, whole restores), the audio thread keeps evaluating.
// Every block it sees must come from some complete set of routes: one value
// across the block, a multiple of the depth step within the reachable range.
// After every edit the use counts match the slots that route each end.
TEST_F (ModulationMatrix, EditingWhileTheAudioThreadProcessesKeepsEveryBlockWhole)
{
    // At 1.0 a slot adds exactly its depth, plus or minus 0, 0.5 or 1. The edits touch slots 0 to
    // 2 only, so a sum is a multiple of 0.5 no larger than 3. Set before the thread starts, which
    // then reads it without a race.
    lfo.value = wheel.value = 1.0f;
    // The last two names match no destination, so edits also break routes and later mend them.
    const char* destinations[] = { "Cutoff", "Pitch", "", "Nothing" };
    const float depths[] = { 0.0f, 0.5f, 1.0f };

    std::atomic<bool> running { true };
    std::atomic<int> badBlocks { 0 }, blocks { 0 };

    std::thread audio ([&] {
        while (running.load())
        {
            renderBlock (blockSize, true);

            for (const auto* destination : { &cutoff, &pitch })
            {
                // The raw value will do: a destination that just lost its last route keeps an
                // earlier span, which came from a complete set of routes too.
                const float first = valueAt (*destination);
                // Doubling turns multiples of 0.5 into whole numbers: 1.5 gives 3 and passes, 0.7
                // gives 1.4 and fails.
                const float steps = first * 2.0f;
                bool whole = std::abs (steps - std::round (steps)) < 1.0e-6f && std::abs (first) <= 3.0f;

                for (int i = 1; i < blockSize; ++i)
                    whole = whole && valueAt (*destination, i) == first;

                if (! whole)
                    ++badBlocks;
            }

            ++blocks;
        }
    });

    // The voice evaluator connects any of its sources to any of its destinations.
    const auto voiceSources = { juce::StringRef ("LFO 1"), juce::StringRef ("Mod Wheel"), juce::StringRef ("Macro 1") };
    const auto voiceDests = { juce::StringRef ("Cutoff"), juce::StringRef ("Pitch"), juce::StringRef ("FX Mix") };
    // The global evaluator knows neither the LFO, cutoff nor pitch, so these counts come from the
    // voice alone. It is called between edits on the thread that makes them, so the slots cannot
    // change while they are counted.
    const auto countsMatchSlots = [&] {
        return lfo.useCount == countRoutes (*tree, { "LFO 1" }, voiceDests)
            && cutoff.useCount == countRoutes (*tree, voiceSources, { "Cutoff" })
            && pitch.useCount == countRoutes (*tree, voiceSources, { "Pitch" });
    };

    juce::Random random (1234);
    const auto deadline = juce::Time::getMillisecondCounter() + 750;
    int edits = 0;

    // Runs for at least 750 ms and until 100 blocks were rendered, so a slow audio thread gets its
    // share too. It stops at the first mismatch, which makes `edits` the number of the edit that
    // caused it.
    while (countsMatchSlots() && (juce::Time::getMillisecondCounter() < deadline || blocks.load() < 100))
    {
        ++edits;
        const int slot = random.nextInt (3);

        switch (random.nextInt (6))
        {
            case 0:
                tree->setConnection (slot, "LFO 1", destinations[random.nextInt (4)], depths[random.nextInt (3)]);
                break;
            case 1:
                tree->tree.getChild (slot).setProperty ("invert", random.nextBool(), nullptr);
                break;
            case 2:
                tree->tree.getChild (slot).setProperty ("dest", destinations[random.nextInt (4)], nullptr);
                break;
            case 3:
                tree->tree.removeChild (slot, nullptr);
                // Later edits index children 0 to 2, so the tree is topped up after each removal.
                tree->fillSlots();
                break;
            case 4:
                tree->tree.getChild (slot).setProperty ("source", random.nextBool() ? "LFO 1" : "Mod Wheel", nullptr);
                break;
            default:
                // parseXML returns null for malformed text and the result is dereferenced at once,
                // so the literal must stay well-formed.
                tree->restoreState (*juce::parseXML ("<PYX2><ModMatrix>"
                                                     "<connection source='LFO 1' dest='Pitch' depth='0.5'/>"
                                                     "<connection source='LFO 1' dest='Cutoff' invert='1'/>"
                                                     "</ModMatrix></PYX2>"));
                break;
        }
    }

    running = false;
    // Joined before anything leaves scope, since the thread uses locals by reference and
    // destroying a joinable std::thread terminates the program.
    audio.join();

    EXPECT_EQ (badBlocks.load(), 0);
    EXPECT_TRUE (countsMatchSlots()) << "after edit " << edits << ": LFO " << lfo.useCount.load()
                                     << ", cutoff " << cutoff.useCount.load() << ", pitch " << pitch.useCount.load();
}
