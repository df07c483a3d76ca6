#pragma once

#include "engine/oscillators/PyxOscData.h"
#include "samples/tables/PyxSamplerTable.h"

#include <atomic>

// One zone of a sampler slot: the block data of its mixer channel, five more
// block buffers of its play window and high-pass, the sample it plays and
// its key and velocity range. The slot (PyxMultiSamplerOscData) owns it; the
// processor fills its buffers and fields once per block from the zone's
// parameters, and the voices read them.
//
// The table changes only under the lock: a reader copies the reference
// under it and works with its copy; a writer swaps under it and lets the old
// table go after unlocking, so no table is ever freed with the lock held.
class PyxSamplerOscData : public PyxOscData
{
public:
    PyxSamplerOscData() = default;
    ~PyxSamplerOscData() override = default;

    // Grows the five zone buffers (and, always clearing, the base ones) to
    // numSamples; a zone already that long stops there.
    void prepare (int numSamples, bool clear) override;

    // The zone's sample, copied under the lock; null when it has none.
    PyxSamplerTable::Ptr getTable() const;
    // Makes table the zone's sample; table comes back holding the previous
    // one. Returns how this changes the slot's count of loaded zones: +1 when
    // the zone now holds a sample loaded from a file on disk and did not
    // before, -1 the other way round, else 0.
    int swapTable (PyxSamplerTable::Ptr& table);
    bool hasTable() const;
    // Whether the zone's sample had loaded from a file on disk when the zone got it.
    bool holdsLoadedSample() const noexcept { return loadedSample.load(); }

    juce::AudioBuffer<float> hiPassCutoff { 1, 0 }; // Hz
    juce::AudioBuffer<float> start { 1, 0 };        // 0..1 of the sample
    juce::AudioBuffer<float> end { 1, 0 };          // 0..1 of the sample
    juce::AudioBuffer<float> loopStart { 1, 0 };    // 0..1 inside start .. end
    juce::AudioBuffer<float> crossfade { 1, 0 };    // 0..1 of the loop

    juce::CriticalSection lock; // guards table
    bool loop = true;
    int lowKey = 0, highKey = 127, lowVelocity = 0, highVelocity = 127;
    int rootKey = 60;

private:
    PyxSamplerTable::Ptr table;
    std::atomic<bool> loadedSample { false }; // written with table

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSamplerOscData)
};
