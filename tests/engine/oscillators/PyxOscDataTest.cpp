/*
 * Checks how the per-block buffers of oscillators and filter slots are sized: a call grows them
 * when they are too short, leaves them untouched when they are long enough, and may zero what it
 * grew. Small helpers gather a struct's buffers as pointers, so that size and cleared state are
 * checked alike for all of them.
 */
#include "engine/filters/FilterSlotData.h"
#include "engine/oscillators/PyxWavetableOscData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Buffers = std::vector<juce::AudioBuffer<float>*>;

// The pointers lead into `data`, so the list must not outlive it.
Buffers commonBuffers (PyxOscData& data) { return { &data.gain, &data.pan, &data.tuningRatio, &data.filterRouting }; }

Buffers ownBuffers (PyxWavetableOscData& data)
{
    return { &data.morph, &data.phase, &data.pulseWidth, &data.sync, &data.detune,
             &data.shape, &data.subLevel, &data.width, &data.fmAmount, &data.fmWork };
}

void expectSizes (const Buffers& buffers, int numSamples)
{
    for (auto* buffer : buffers)
    {
        EXPECT_EQ (buffer->getNumChannels(), 1);
        EXPECT_EQ (buffer->getNumSamples(), numSamples);
    }
}

// Looks at the flag, not the samples. A setSample drops it, so this has to run before a test
// writes.
void expectCleared (const Buffers& buffers, bool cleared)
{
    for (auto* buffer : buffers)
        EXPECT_EQ (buffer->hasBeenCleared(), cleared);
}
} // namespace

TEST (PyxOscData, OnlyGrowsAndKeepsItsContentWhenLongEnough)
{
    PyxOscData data;
    data.prepare (256, true);
    expectSizes (commonBuffers (data), 256);
    expectCleared (commonBuffers (data), true);
    EXPECT_EQ (data.gain.getSample (0, 255), 0.0f);

    data.gain.setSample (0, 10, 0.7f);
    data.prepare (128, false);
    // Clearing is asked for, but 256 samples are already there, so nothing grows and the 0.7
    // stays.
    data.prepare (256, true);

    expectSizes (commonBuffers (data), 256);
    EXPECT_EQ (data.gain.getSample (0, 10), 0.7f) << "a long enough buffer is neither resized nor cleared";
}

TEST (PyxWavetableOscData, PreparesTheCommonBuffersAlwaysWithClearing)
{
    PyxWavetableOscData data;

    // The flag governs the wavetable's own buffers only; the common ones come out cleared even
    // with false.
    data.prepare (512, false);

    expectSizes (commonBuffers (data), 512);
    expectSizes (ownBuffers (data), 512);
    expectCleared (commonBuffers (data), true);
    expectCleared (ownBuffers (data), false);

    data.prepare (1024, true);
    expectSizes (ownBuffers (data), 1024);
    expectCleared (ownBuffers (data), true);
}

TEST (FilterSlotData, GrowsItsFourBuffersZeroed)
{
    FilterSlotData slot;
    const Buffers buffers { &slot.cutoff, &slot.resonance, &slot.envelopeAmount, &slot.gain };
    expectSizes (buffers, 0);

    slot.ensureSize (300);
    expectSizes (buffers, 300);
    expectCleared (buffers, true);

    slot.cutoff.setSample (0, 0, 0.5f);
    // 200 is less than the 300 already held, so the call changes neither length nor content.
    slot.ensureSize (200);
    EXPECT_EQ (slot.cutoff.getSample (0, 0), 0.5f);
    expectSizes (buffers, 300);
}
