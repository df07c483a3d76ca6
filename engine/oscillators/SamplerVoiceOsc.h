#pragma once

#include "core/dsp/BlockRamp.h"
#include "samples/PyxSamplerTable.h"

#include <atomic>

// One zone's playback state inside one voice.
struct SamplerZonePlayer
{
    juce::CriticalSection lock; // guards the table and the playback state
    PyxSamplerTable::Ptr table;
    float velocitySensitivity = 0.0f; // -1..1
    BlockRamp velocityGain { 256, 1.0f }; // smoothed, applied by the render
    float voiceRate = 0.0f;
    float rateRatio = 0.0f; // table rate / voice rate
    float rootFrequency = 0.0f;
    std::atomic<double> position { 0.0 }; // 0..1 within the table
    bool reachedEnd = false;
    bool oneShot = false;
    bool noteOff = false;
    bool rearmed = true; // a note-off arrived while the zone was active
    int lowKey = 0, highKey = 127, lowVelocity = 0, highVelocity = 127;
    int rootKey = 60;
    std::atomic<bool> active { false }; // the zone plays in the current note

    // Holds a table with at least one sample.
    bool hasSamples() const;
};

// The voice's player of one sampler slot: one zone player per zone of the
// slot's sample set (at least one), the slot's work buffer and its flags.
class SamplerVoiceOsc
{
public:
    SamplerVoiceOsc();
    ~SamplerVoiceOsc();

    // Back to a single zone player without a table.
    void resetZonePlayers();
    // Deletes every zone player, the last first.
    void clearZonePlayers();

    // Gives zone player index the table; ignored for an index without a player.
    void setZoneTable (const PyxSamplerTable::Ptr& table, int index);
    void setSampleRate (int blockSize, float newSampleRate);

    // An immediate note stop: every zone player becomes inactive and lets its
    // table go.
    void stopZones();

    // True when one of the zone players holds a table with samples.
    bool hasPlayableZone() const;

    juce::OwnedArray<SamplerZonePlayer> zonePlayers;
    juce::AudioBuffer<float> buffer { 2, 0 };
    int lastStartedZone = 0;
    // As left by the last render: every sounding zone reached its end, and
    // every sounding zone is a one-shot zone.
    bool allReachedEnd = false;
    bool allOneShot = false;
    float sampleRate = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerVoiceOsc)
};
