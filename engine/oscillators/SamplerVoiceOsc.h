#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/dsp/LockedBiquad.h"
#include "samples/zones/PyxMultiSamplerOscData.h"

#include <array>
#include <atomic>

class PyxModulationDestination;
struct LevelMeterSource;
struct MultiSamplePatchData;
struct SamplerZoneParameters;

// One zone's playback state inside one voice: the sample it plays, the note
// with its glide, the play position and the velocity gain. The lock guards
// the table and the playback state between the render, the note start and
// the slot loader.
struct SamplerZonePlayer
{
    SamplerZonePlayer();

    // Holds a table with at least one sample.
    bool hasSamples() const;

    juce::CriticalSection lock;
    juce::Random random; // random start offsets
    PyxSamplerTable::Ptr table;
    float velocitySensitivity = 0.0f;     // -1..1
    BlockRamp velocityGain { 256, 1.0f }; // smoothed, applied by the render
    float voiceRate = 0.0f;
    float rateRatio = 0.0f;               // table rate / voice rate
    int note = 0, previousNote = 0;
    float velocity = 0.0f;
    bool glide = false;
    int glideSamples = 0;
    bool zoneStart = false;               // the render sets up pitch and glide on its next block
    float rootFrequency = 0.0f;
    float pitchRatio = 1.0f;              // frequency / root frequency
    float increment = 0.0f;               // pitchRatio x rateRatio
    float frequency = 0.0f;               // key-tracked, of the started note
    std::atomic<double> position { 0.0 }; // 0..1 within the table
    BlockRamp glideRatio { 256, 1.0f };   // multiplies the playback rate
    bool reachedEnd = false;              // passed the end of a zone that does not loop
    bool oneShot = false;
    bool noteOff = false;
    juce::AudioBuffer<float> work { 6, 0 }; // per-sample scratch of the render
    bool rearmed = true;                  // a note-off arrived while the zone was active
    int lowKey = 0, highKey = 127, lowVelocity = 0, highVelocity = 127;
    int rootKey = 60;
    std::atomic<bool> active { false };   // the zone plays in the current note

    JUCE_DECLARE_NON_COPYABLE (SamplerZonePlayer)
};

// The voice's player of one sampler slot: one zone player per zone of the
// slot (at least one), the slot's stereo work buffer, its one-shot and
// finished flags and its 12 dB/octave high-pass; and the render of the slot
// inside the voice's block.
class SamplerVoiceOsc
{
public:
    // What the render of one slot reads and writes beyond its own state.
    // sourceBuffer and the modulation buffers are indexed with the host
    // block's sample index; the buses hold the span from index 0.
    struct RenderContext
    {
        const PyxMultiSamplerOscData* slot = nullptr; // the synthesiser's zones
        MultiSamplePatchData* parameters = nullptr;   // the slot's zone parameters
        juce::AudioBuffer<float>* sourceBuffer = nullptr;
        std::array<juce::AudioBuffer<float>*, 2> filterInputs {};
        std::array<juce::AudioBuffer<float>*, 2> oneShotFilterInputs {};
        juce::AudioBuffer<float>* bypassBus = nullptr;
        juce::AudioBuffer<float>* oneShotBypassBus = nullptr;
        const PyxModulationDestination* voicePitch = nullptr; // 1.0 = five octaves
        const juce::AudioBuffer<float>* pitchRatio = nullptr; // the pitch wheel's ratio
        LevelMeterSource* meters = nullptr;                   // the slot's left and right meter
        bool noteOffReceived = false;
    };

    // What one block of the slot tells the voice.
    struct BlockReport
    {
        bool rendered = false;    // the slot had a zone with samples
        bool oneShotSlot = false; // all its sounding zones were one-shot zones last block
        bool wasFinished = false; // all its sounding zones had passed their end last block
    };

    SamplerVoiceOsc();
    ~SamplerVoiceOsc();

    // Back to a single zone player without a table.
    void resetZonePlayers();
    // Deletes every zone player, the last first.
    void clearZonePlayers();
    // Appends zone players until there are count.
    void addZonePlayers (int count);

    // Gives zone player index the table; ignored for an index without a player.
    void setZoneTable (const PyxSamplerTable::Ptr& table, int index);
    // Clears the high-pass, takes the rate and sizes the work buffers.
    void setSampleRate (int blockSize, float newSampleRate);
    // Grows the work buffers to numSamples; message thread.
    void ensureBufferSize (int numSamples);

    // A note start: chooses the zones whose key and velocity range hold the
    // note and sets their start positions. Audio thread; allocates nothing.
    void startZones (int note, const PyxMultiSamplerOscData& slot, bool glide, int previousNote,
                     int glideSamples, float velocity);
    // A mono retrigger or legato move of zone player index: glides its pitch
    // ratio to note, restarting a re-armed zone that had ended. A zone whose
    // start has not rendered yet starts on note instead.
    void updatePitch (int index, const PyxSamplerOscData& zone, int note, int glideSamples, bool reset);

    // An immediate note stop: every zone player becomes inactive and lets its
    // table go.
    void stopZones();

    // True when one of the zone players holds a table with samples.
    bool hasPlayableZone() const;

    // Renders the slot's zones for the span and routes the sum into the
    // filter inputs or the bypass bus (the one-shot ones for a one-shot slot).
    BlockReport render (const RenderContext& context, int startSample, int numSamples) noexcept;

    juce::OwnedArray<SamplerZonePlayer> zonePlayers;
    juce::AudioBuffer<float> buffer { 2, 0 }; // one zone's output for a span
    int lastStartedZone = 0;
    // As left by the last render: every sounding zone reached its end, and
    // every sounding zone is a one-shot zone.
    bool allReachedEnd = false;
    bool allOneShot = false;
    float sampleRate = 0.0f;
    float lastHighPassCutoff = -1.0f;

    // The slot's high-pass, one filter per channel.
    std::array<LockedBiquad, 2> highPass;

private:
    struct ZoneSpan;

    int getCapacity() const noexcept { return buffer.getNumSamples(); }
    void renderPart (const RenderContext& context, bool slotWasFinished, int start, int n) noexcept;
    bool renderZone (SamplerZonePlayer& player, const ZoneSpan& zone, const RenderContext& context, int start, int n) noexcept;
    void startRenderedZone (SamplerZonePlayer& player, const ZoneSpan& zone, int start) noexcept;
    void applyHighPass (const RenderContext& context, int start, int n) noexcept;
    void setHighPassCutoff (float cutoff) noexcept;
    void route (const RenderContext& context, bool oneShotSlot, int start, int offset, int n) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerVoiceOsc)
};
