#pragma once

#include "core/dsp/FixedCapacityList.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/plugin/MessageThreadRequests.h"
#include "engine/modulation/PyxModulationMatrix.h"
#include "notes/arpeggiator/ArpModulationSource.h"
#include "notes/arpeggiator/FloatParameterPercentage.h"
#include "notes/arpeggiator/NoteModel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

// The step arpeggiator on the note's road. While it is on, its block pass
// takes every key event out of the block's MIDI (after the chord memory),
// keeps its own lists of held keys and arpeggiated notes, and writes back the
// notes of a 64-step × 18-row pattern at sample-accurate positions on MIDI
// channel 1; every other event passes through. The clock follows the host's
// tempo and position or the arpeggiator's own tempo, with swing, a gate and 21
// note values. Each step also carries a velocity and the values of the two
// modulation lanes "Arp 1" and "Arp 2".
//
// The processor owns one and registers its nine parameters at construction.
// Threads: processBlock, updateHeldNote and emitStepNote run on the audio
// thread and alone touch the note lists, the clock and the pending note-offs;
// the message thread edits the pattern (NoteModel) and the step data (the
// modulation tree, mirrored into atomic arrays) and loads and saves them. The
// base broadcaster tells the editor that the step, the held notes or the hold
// state changed; the audio thread only raises a flag for it.
class ArpSequencer : public juce::ChangeBroadcaster,
                     public juce::ValueTree::Listener
{
public:
    static constexpr int numSteps = NoteModel::numSteps;
    static constexpr int numParameters = 9;
    static constexpr int numBeatValues = 21;
    static constexpr int numLanes = 2;
    static constexpr int noteChannel = 1;
    static constexpr float defaultVelocity = 100.0f / 127.0f;

    enum NoteOrder
    {
        lowHigh,
        highLow,
        noteWrap,
        octaveWrap
    };

    // Creates and registers the nine parameters with the processor, then the
    // step data and the two lanes.
    ArpSequencer (juce::AudioProcessor& processor, const juce::File& presetsFolder);
    ~ArpSequencer() override;

    //==============================================================================
    // Audio thread.

    // Takes the sample rate, forgets the held keys and the pedal and sizes
    // the MIDI lists.
    void prepareToPlay (double newSampleRate);

    // The block pass: reads and rewrites midi in place. playHead may be null.
    void processBlock (juce::MidiBuffer& midi, int numSamples, juce::AudioPlayHead* playHead);

    // A key was released (or a sustained key when the pedal goes up).
    void updateHeldNote (int key);

    // Plays one pattern cell: the held note for row, shifted by octave block
    // (0..2), at samplePosition, ending gateSeconds later.
    void emitStepNote (juce::MidiBuffer& out, int samplePosition, int row, int octaveBlock,
                       double gateSeconds, float velocity);

    //==============================================================================
    // Any thread: the processor's reaction to "ArpOnOff".
    void setEnabled (bool shouldBeOn) noexcept;

    // Set by the processor before each block: the block opens with the
    // chord memory's reset, whose all-notes-off (a sound load, a mode change)
    // a locked arpeggiator does not take as the end of the arpeggio. The
    // chord memory forgets its keys there, so the keys the arpeggiator holds
    // then go up with the next key released. Audio thread.
    bool chordMemoryReset = false;

    //==============================================================================
    // Message thread: state and preset files.

    // Appends "ArpPreset", "NoteEntries", "Parameters" and "modulationDataTree".
    void saveState (juce::XmlElement& parent) const;
    // Reads the same four; does nothing while locked unless forced.
    void loadState (const juce::XmlElement& xml, bool force);
    // Sets presetPath from a state's "ArpPreset" element (empty without one).
    void readPresetPath (const juce::XmlElement& root);

    // Writes a "PYXv2Arp" document; false when the file cannot be written.
    bool writePresetFile (const juce::File& file) const;
    // Makes the file the current preset and loads it regardless of the lock;
    // a file that is no arpeggiator preset loads nothing.
    void loadPresetFile (const juce::File& file);

    // Keeps (or frees) the pattern, the nine parameters and "ArpOnOff" through
    // sound-preset and state loads.
    void setLocked (bool shouldBeLocked);

    // Puts the two lanes back to 0 and the step velocities to 100/127.
    void resetModulationTree();

    ArpModulationSource* getLane (int index) const noexcept { return lanes[(size_t) index].get(); }

    //==============================================================================
    juce::ChangeBroadcaster presetChangeBroadcaster; // the loaded preset changed

    IntParameter* seqLength = nullptr;           // "arp_seq_length"
    BoolParameter* retrigger = nullptr;          // "arp_retrigger"
    IntParameter* noteOrder = nullptr;           // "arp_note_order"
    BoolParameter* hostSync = nullptr;           // "arp_host_sync"
    FloatParameterPercentage* gateLength = nullptr; // "arp_gate_length"
    BoolParameter* hold = nullptr;               // "arp_hold"
    FloatParameter* bpm = nullptr;               // "arp_bpm"
    IntParameter* beatValue = nullptr;           // "arp_beat_value"
    FloatParameterMod* swing = nullptr;          // "arp_swing"

    const juce::StringArray noteOrderNames { "Low-High", "High-Low", "Note Wrap", "Octave Wrap" };
    juce::StringArray beatValueNames;
    // The nine parameters in creation order (state, lock).
    std::array<PluginParameter*, numParameters> parameters {};

    juce::File presetPath; // the arpeggiator preset last loaded, or none

    juce::AudioPlayHead::CurrentPositionInfo positionInfo; // the host's position as last read
    std::atomic<int> currentStep { 0 };      // the step that started last (the editor reads it)
    juce::int64 blockStartSample = 0;        // samples processed while on: the note-offs' time base
    double phase = 0.0, previousPhase = 0.0; // clock in quarter notes, now and one sample ago
    double hostPosition = 0.0;               // the host's song position at the block start
    bool running = false, startedByKey = false, wasPlaying = false, holdCache = false;

    std::atomic<bool> enabled { false };  // "ArpOnOff"
    std::atomic<int> flushRequest { 0 };  // 1: the next block silences what played before (a state was read)
    bool clockActive = true;              // steps may start (off once the last key is up, free-running)
    bool releasing = false;               // the last key is up: scheduled note-offs run out
    bool triggerNow = false;              // the first key of a phrase plays a step at once
    double sampleRate = 44100.0;
    bool sustainDown = false;

    std::array<std::atomic<float>, numSteps> velocities {};
    std::array<std::unique_ptr<ArpModulationSource>, numLanes> lanes;
    juce::ValueTree modulationDataTree { "modulationDataTree" };
    // A state read rewrites the lanes on the host's thread: whoever changes
    // them, or the listeners of a lane, off the construction holds it.
    juce::CriticalSection laneLock;

    std::array<double, numBeatValues> beatValueDurations {}; // in whole notes

    NoteModel noteModel;

    struct PendingNoteOff
    {
        int note;
        juce::int64 time; // on the blockStartSample time base
    };

    static constexpr int noteRange = 128;
    FixedCapacityList<PendingNoteOff, noteRange> pendingNoteOffs;
    FixedCapacityList<int, noteRange> arpNotes;      // ascending, each once
    std::atomic<int> arpNoteCount { 0 };             // arpNotes' size after the last block, for the editor
    FixedCapacityList<int, 2 * noteRange> heldKeys;  // press order, repeats kept
    FixedCapacityList<int, noteRange> soundingNotes; // started and not yet cut
    FixedCapacityList<int, noteRange> sustainedKeys; // released under the pedal
    FixedCapacityList<int, 2 * noteRange> orphanedKeys; // held at a chord-memory reset: up with the next key released

    const juce::File arpPresetsFolder;
    std::atomic<bool> locked { false }; // set on the message thread, read by the block pass too

    // The processor-wide matrices, which carry the lanes to the gate and the
    // swing; set by the processor once they exist.
    std::array<const PyxModulationMatrix*, 2> modulationMatrices {};

private:
    // What a block reads once.
    struct BlockSettings
    {
        float gate;
        float swingBase;
        int seqLength;
        double quarterNotesPerSecond;
        double phaseIncrement;
        double stepSixteenths;
    };

    // What the lanes add to the gate or the swing per unit of their value.
    // The matrices render the lanes after this pass, so the destination's
    // modulation holds the lanes' values as they were at the block start;
    // shift() is what the lanes' current steps change in it.
    struct LaneShift
    {
        void begin (const PyxModulationDestination& destination, const ArpSequencer& arp) noexcept;
        float shift (const ArpSequencer& arp) const noexcept;
        bool any() const noexcept { return gains[0] != 0.0f || gains[1] != 0.0f; }

        std::array<float, numLanes> gains {}, rendered {};
    };

    void createParameters (juce::AudioProcessor& processor);
    void createStepData();

    void processSplit (juce::MidiBuffer& midi, bool chordMemoryResetHere);
    void processOrphanedKeys();
    void processFlush (juce::MidiBuffer& midi);
    BlockSettings processBlockSettings (juce::AudioPlayHead* playHead);
    void processSamples (juce::MidiBuffer& midi, int numSamples, const BlockSettings& block);
    void processKeyEvent (const juce::MidiMessageMetadata& event);
    void processKeyDown (int key);
    void processStepStart (juce::MidiBuffer& midi, int sample, double stepPosition, const BlockSettings& block);
    void processBlockEnd (juce::MidiBuffer& midi, int numSamples);
    void processCut (juce::MidiBuffer& midi, int sample);
    void processPedalUp();
    void forgetKeys() noexcept;
    bool takeSwitchOrFlush() noexcept;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::MidiBuffer keyEvents, passEvents; // the block split in two, pre-sized
    int blockNoteOrder = lowHigh;           // "arp_note_order" of the current block
    bool enabledSeen = false;               // "ArpOnOff" as the last block saw it
    LaneShift gateShift, swingShift;
    MessageThreadRequests stepChanged { [this] (uint32_t) { sendChangeMessage(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpSequencer)
};
