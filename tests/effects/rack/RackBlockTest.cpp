/*
 * Renders a fully routed rack for two passes of 32 blocks and expects no heap allocation inside
 * any processBlock call. Modules, modulation buffers and the audio buffer are set up beforehand,
 * and parameters change between blocks outside the counted scope, so only the audio path is
 * measured.
 */
#include "support/MallocCounter.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

using pyx::test::RackRig;

// Every route of the rack at once: inserts with taps into both sends (one
// tap modulated), a post-send insert, send 1 into send 2, returns, and the
// equaliser with a modulated band, while the levels, the modules' gain
// stages and a band keep moving.
TEST (RackBlock, EveryRouteRunsWithoutAllocating)
{
    RackRig rig;
    auto& rack = rig.rack;

    for (int i = 0; i < PyxFxProcessor::numInserts; ++i)
        rig.host (*rack.inserts[i], 0.9f, 0.01f);
    rig.host (*rack.sends[0], 0.5f, 0.0f);
    rig.host (*rack.sends[1], 0.5f, 0.0f);
    rack.inserts[3]->getParameters().postSendStatus->setValueNotifyingHost (1.0f);

    auto& tap = *rack.sendLevels[1].inserts[2];
    // A use count of 1 marks the destination as modulated. Its buffer needs a full block of room,
    // because the render loop fills blockSize values even before a short block.
    tap.useCount = 1;
    tap.modulationBuffer.setSize (1, RackRig::blockSize);
    auto& frequency = *rack.equaliser.frequency[2];
    frequency.useCount = 1;
    frequency.modulationBuffer.setSize (1, RackRig::blockSize);

    juce::AudioBuffer<float> buffer (2, RackRig::blockSize);
    juce::MidiBuffer midi;

    const auto renderAll = [&]
    {
        for (int block = 0; block < 32; ++block)
        {
            for (auto* destination : { static_cast<PyxModulationDestination*> (&tap), static_cast<PyxModulationDestination*> (&frequency) })
                juce::FloatVectorOperations::fill (destination->modulationBuffer.getWritePointer (0),
                                                   0.01f * (float) (block % 4), RackRig::blockSize);

            // Levels cycle through 0, 1/3 and 2/3 while the insert slots cycle by five, so 15
            // blocks pair each slot with each level.
            const auto level = (float) (block % 3) / 3.0f;
            rack.sendLevels[block % 2].dry->setValueNotifyingHost (level);
            rack.sendLevels[0].inserts[(size_t) block % 5]->setValueNotifyingHost (level);
            rack.sendToSendLevel->setValueNotifyingHost (level);
            rack.equaliser.gain[(size_t) block % 4]->setValueNotifyingHost (level);
            auto& slot = rack.inserts[block % 5]->getParameters();
            slot.inputGain->setValueNotifyingHost (level);
            slot.dryWet->setValueNotifyingHost (1.0f - level);
            buffer.clear();
            buffer.setSample (0, 0, 1.0f);
            buffer.setSample (1, 0, 1.0f);
            // Odd blocks are only 100 samples long, which covers a change of block length from one
            // call to the next.
            const auto length = block % 2 == 0 ? RackRig::blockSize : 100;

            std::size_t calls = 0;
            {
                // The part only refers to the existing buffer and is made before counting starts.
                // The count is read before EXPECT_EQ, whose own work may allocate.
                juce::AudioBuffer<float> part (buffer.getArrayOfWritePointers(), 2, length);
                pyx::test::ScopedMallocCounter counter;
                rack.processBlock (part, midi, true);
                calls = counter.getCalls();
            }
            EXPECT_EQ (calls, 0u) << "block " << block;
        }
    };

    // The expectation sits inside renderAll, so the warm-up blocks are held to zero allocations as
    // well.
    renderAll(); // warm-up
    renderAll();
}
