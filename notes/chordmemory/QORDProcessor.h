#pragma once

#include "core/dsp/GuardedListeners.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/IntParameter.h"
#include "core/plugin/MessageThreadRequests.h"
#include "notes/chordmemory/ChordMap.h"
#include "notes/chordmemory/ChordNameDictionary.h"
#include "notes/chordmemory/ChordStrum.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

// The chord memory: rewrites the MIDI stream so that each played key sounds a
// learned chord, before the arpeggiator and the voices. In single mode one
// chord, stored relative to the root key 60, moves with the key; in multi mode
// each input key has a chord of its own and a key without one passes. In learn
// mode the stream passes and the notes played become the selected key's chord.
// The mod-wheel strum runs last in the same pass.
//
// Owned by the processor. processMidi runs on the audio thread; the editing
// operations on the message thread. Work that reaches the audio path (the
// MIDI pass, the keyboard-state callbacks, parameter changes) never names
// chords, marks the preset modified or sends change messages there: it asks
// for it, and the message thread does it.
class QORDProcessor : public juce::MidiKeyboardState::Listener,
                      public juce::ChangeBroadcaster,
                      public PluginParameter::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // A chord-memory state or preset was loaded; called on the loading thread.
        virtual void presetLoaded (const juce::String& presetFile) = 0;
    };

    // Registers the five chord-memory parameters with the owner. Without a
    // keyboard state the chord memory makes and owns one of its own.
    QORDProcessor (juce::AudioProcessor& owner, const juce::String& presetFolder,
                   juce::MidiKeyboardState* synthKeyboardState);
    ~QORDProcessor() override;

    //==============================================================================
    // The block's MIDI pass, in place; audio thread. Returns true when the
    // block opens with the reset (the sixteen all-notes-off at sample 0).
    bool processMidi (juce::MidiBuffer& buffer, int numSamples);

    void handleNoteOn (juce::MidiKeyboardState* source, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState* source, int channel, int note, float velocity) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    //==============================================================================
    // Editing, from the message thread.
    void setChord (const juce::Array<int>& notes);
    void selectInputKey (int key);
    void shiftChords (int semitones);
    void shiftInputKeys (int semitones);
    juce::Array<int> getMappedInputKeys();

    // Learn mode on or off. A switch releases whatever the chord memory has
    // sounding at the next block, so no chord note outlives its key.
    void setLearning (bool shouldLearn);
    bool isLearning() const noexcept { return learning; }

    // The preset lock: while on, a state load keeps the chords and the mode.
    void setLocked (bool shouldLock);

    // Asks for the change message from any thread; the message thread sends it.
    void requestChangeMessage() noexcept { messageThreadWork.request (changeRequest); }

    // The chord moved from the root to the key; notes that leave 0..127 are
    // left out (the chord as it stands when the key is the root).
    static Chord transposeChord (int root, const Chord& chord, int key) noexcept;

    //==============================================================================
    // State and preset files (stored as one element, "qord" in a plug-in
    // state, "Preset" as a file's root).
    void saveState (juce::XmlElement& element);
    void loadState (const juce::XmlElement& element);
    // Reads what fits into the fixed storage; keys or notes beyond it are
    // left out and reported as a failure.
    juce::Result readPreset (const juce::XmlElement& element, bool force);
    static void writeChordElement (juce::XmlElement& parent, int value, const Chord& chord, const juce::String& name);

    // Chord-memory preset files: the element as an XML document, saved to
    // the file as named (the editor's "Save as..." gives it its ".xml");
    // loading replaces the chords whatever the lock, and a file whose root is
    // not a chord preset loads nothing. Both report a failure.
    juce::Result savePresetFile (const juce::File& file);
    juce::Result loadPresetFile (const juce::File& file);

    void addListener (Listener* listener);
    // Waits for a call already running on another thread.
    void removeListener (Listener* listener);

    juce::String getChordName();
    int getCurrentKey();
    juce::String getCurrentPresetFile();
    void setCurrentPresetFile (const juce::String& path);
    juce::String getPresetFolder() const { return presetFolder; }

    //==============================================================================
    std::function<void()> onChordEdited; // run on the message thread after a chord edit

    juce::MidiKeyboardState* synthKeyboardState;
    juce::MidiKeyboardState chordKeyboardState, inputKeyboardState;
    IntParameter* strumDirection = nullptr;
    FloatParameter* strumInputVelocity = nullptr;
    FloatParameter* strumModVelocity = nullptr;
    BoolParameter* strumOn = nullptr;
    BoolParameter* multimodeOn = nullptr;

    // Guards the chords, the key and note lists, the current key and name,
    // the listeners, the preset file and the strum.
    juce::CriticalSection qordLock;

    std::atomic<bool> active { false };
    std::atomic<int32_t> resetPending { 0 };
    std::atomic<bool> releaseSharedNotes { false };
    std::atomic<bool> locked { false };
    static constexpr int rootKey = 60;

    ChordStrum strum;

    // Read under qordLock.
    const ChordMap& getChordMap() const noexcept { return chordMap; }
    const Chord& getSingleChord() const noexcept { return singleChord; }

private:
    using KeyList = FixedCapacityList<int, 256>;

    // Where a change comes from decides when the name and the edit mark are
    // made: at once on the message thread, later when on the audio path.
    enum class Reach { messageThread, audioPath };
    // What the name shows: the chord a key plays, the notes being learned,
    // the single chord as stored, or nothing.
    enum class NameRequest { none, keyChord, learnNotes, singleChord, empty };

    bool isMultiMode() const noexcept { return multimodeOn->isOn(); }
    Chord chordOfKey (int key, bool multi) const noexcept;
    Chord soundingChordOfKey (int key, bool multi) const noexcept;
    bool isStillSounding (int note, int releasedKey, bool multi) const noexcept;

    void setChord (const Chord& notes, Reach reach);
    void selectInputKey (int key, Reach reach);
    void chordEdited (Reach reach);
    void requestName (NameRequest request, int key, Reach reach);
    void nameNow();
    void handleRequests (uint32_t requests);
    void tellPresetLoaded();

    void processKeyboardStates (juce::MidiBuffer& buffer, int numSamples, bool isLearningBlock);
    void processPendingNoteOffs();
    // Each answers whether the key counts as pressed or released for the name.
    bool processNoteOn (const juce::MidiMessage& message, int position, bool multi);
    bool processNoteOff (const juce::MidiMessage& message, int position, bool multi);
    void addNoteOffOnAllChannels (int note);
    // Asks the next block to release what the chord memory sounds and forget
    // its held keys; while off it sounds no chord of its own, so a load or an
    // edit then leaves the notes alone (switching off resets by itself).
    void requestReset() noexcept;
    ChordStrum::Settings readStrumSettings() const noexcept;

    // What a block can put out at most: a release of every note on every
    // channel, then every key pressed and released with a full chord; sized
    // once, as a block never needs more.
    static constexpr int maximumOutputEvents = 128 * 16 + 2 * 128 * (128 + 1);

    GuardedListeners<Listener> listeners; // under their own lock, never qordLock
    juce::MidiBuffer mergeBuffer, outputBuffer;
    ChordMap chordMap;
    KeyList heldInputKeys;
    std::unique_ptr<juce::MidiKeyboardState> ownedKeyboardState;
    std::atomic<bool> learning { false };
    int currentKey = 60;
    Chord learnNotes;
    KeyList pendingNoteOffs, removedChordNotes, heldKeys;
    Chord singleChord;
    ChordNameDictionary chordNames;
    juce::String chordName;
    const juce::String presetFolder;
    juce::String currentPresetFile;

    NameRequest pendingName = NameRequest::none; // under qordLock
    int pendingNameKey = 0;

    enum : uint32_t { nameRequest = 1, editRequest = 2, changeRequest = 4 };
    MessageThreadRequests messageThreadWork { [this] (uint32_t requests) { handleRequests (requests); } };

    JUCE_DECLARE_NON_COPYABLE (QORDProcessor)
};
