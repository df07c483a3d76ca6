#pragma once

#include "core/dsp/FixedCapacityList.h"
#include "core/dsp/ValueFifo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

// Strums the held notes from the mod wheel. While it is on, note-ons are
// collected instead of sounding; the wheel's range is cut into one zone more
// than there are held notes, and every wheel event that lands in another zone
// plays one held note, chosen by the direction, with a velocity made of the
// wheel speed and the note's own velocity. Owned by the chord memory, whose
// MIDI pass runs it last, on the audio thread under the chord memory's lock.
class ChordStrum : public juce::MidiKeyboardState::Listener
{
public:
    // What the stage reads of its four parameters at every block.
    struct Settings
    {
        bool on = false;
        int direction = 0;              // 0 "Up-Down", 1 "Down-Up", 2 "Up-Up", 3 "Down-Down"
        float inputVelocityAmount = 1;  // 0..1
        float modVelocityAmount = 1;    // 0..1
    };

    ChordStrum();
    ~ChordStrum() override;

    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;

    // The strum stage: rewrites the block's events in place. Audio thread.
    void processStrumStage (juce::MidiBuffer& buffer, int numSamples, const Settings& settings) noexcept;

    // Plays at most one held note into out for the wheel position x (0..1);
    // returns x.
    float strum (juce::MidiBuffer& out, int channel, int position, float x) noexcept;

    // Queues a wheel position (0..1) for the next block; any thread. A full
    // queue drops the position.
    void pushWheelPosition (float position) noexcept;

    double sampleRate = 0.0; // set by the owner's prepareToPlay

    // How many notes the strum remembers; further ones are kept out.
    static constexpr int maxHeldNotes = 256;
    static constexpr int maxPlayedNotes = 512;

private:
    struct HeldNote
    {
        int note = 0;
        float velocity = 0.0f;
    };

    void addAllNotesOff (juce::MidiBuffer& buffer) noexcept;
    int chooseHeldNote (int zone, int previousZone, int count) noexcept;

    juce::MidiKeyboardState keyboardState;
    ValueFifo wheelFifo { 1024 };
    juce::SpinLock wheelWriteLock; // the queue takes one writer at a time
    FixedCapacityList<HeldNote, maxHeldNotes> heldNotes;  // sorted by note number
    bool enabled = false;
    std::atomic<int32_t> resetRequested { 0 };
    FixedCapacityList<int, maxPlayedNotes> playedNotes;   // one entry per strummed note-on still keyed
    float lastPosition = 0.0f;
    int64_t sampleClock = 0;  // samples since the last reset: the block's first sample
    int64_t eventTime = 0;
    int64_t lastMoveTime = 0;
    int direction = 0;
    int cycleIndex = 0;
    float inputVelocityAmount = 0.0f;
    float modVelocityAmount = 0.0f;
    juce::MidiBuffer scratch;

    JUCE_DECLARE_NON_COPYABLE (ChordStrum)
};
