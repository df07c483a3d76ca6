#pragma once

#include "core/parameters/SynthLayout.h"

#include "core/plugin/AtomicFloatValueSource.h"
#include "core/dsp/BlockRamp.h"
#include "core/dsp/FixedCapacityList.h"
#include "core/dsp/GuardedListeners.h"
#include "core/plugin/GlobalSettings.h"
#include "core/plugin/MessageThreadRequests.h"
#include "core/plugin/SamplerSlotHost.h"
#include "core/modulation/PyxModulationSourceValue.h"
#include "engine/filters/FilterSlotData.h"
#include "engine/modulation/MatrixTree.h"
#include "engine/voice/NoteNameLists.h"
#include "engine/voice/PyxSound.h"
#include "engine/modulation/PyxModulationMatrix.h"
#include "engine/oscillators/PyxWavetableOscData.h"
#include "engine/tables/SharedWavetables.h"
#include "engine/tables/TableFolders.h"
#include "samples/patches/MultiSamplePatchRecord.h"
#include "samples/zones/PyxMultiSamplerOscData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class PluginParameter;
class PyxVoiceBase;
struct OscParameters;

// The synthesiser of the plug-in: up to 32 voices playing one PyxSound. On top
// of the framework's note handling it adds mono mode with legato and glide, a
// polyphony limit, its own stealing order that protects the lowest and the
// highest sounding notes, the optional treatment of repeated notes, envelope
// hand-over for legato in poly mode, the lists of held notes and held voices,
// and the pitch and mod wheels as global modulation sources. It also holds the
// block data that the processor fills for all voices once per block, keeps
// the table file of every main and sub oscillator, requests the tables from
// the process-wide loader and installs them when the loader has decoded them.
//
// Note handling runs on the audio thread, inside the framework's render or the
// processor's per-block update, and never touches the heap.
class PyxSynth : public juce::Synthesiser,
                 public SharedWavetables::Listener,
                 public juce::ChangeListener
{
public:
    static constexpr int maxVoices = pyx::layout::voices;
    static constexpr int maxHeldNotes = 128;
    static constexpr int numMainOscillators = pyx::layout::mainOscillators;
    static constexpr int numSamplerSlots = pyx::layout::samplerSlots;
    static constexpr int numFilterSlots = pyx::layout::filterSlots;
    static constexpr int numLfos = pyx::layout::lfos;
    static constexpr int matrixSlotCount = 16;
    static constexpr int pitchRatioRampLength = 1024;
    static constexpr int wheelGlideLength = 2048;
    static constexpr int maxZonesPerSlot = 128;

    // Hears of oscillator file changes; panels implement it. Called on the
    // thread that loaded the file, a host's state read included.
    class Listener
    {
    public:
        virtual ~Listener() = default;

        // index 0..2: main oscillators, 3..5: sampler slots 0..2. builtInPlace
        // is true when a sampler slot's zones were just built in place.
        virtual void oscillatorFileChanged (int index, const juce::String& path, bool builtInPlace) = 0;
        // The zones of a sampler slot are about to be rebuilt: the parameters
        // of its added zones are deleted next, so drop every reference to them.
        virtual void multiSampleChanged() = 0;
        // The file at path, asked for oscillator index, could not be decoded:
        // the oscillator plays on what it had, and its recorded file names
        // that again. Message thread.
        virtual void oscillatorFileFailed (int index, const juce::String& path) { juce::ignoreUnused (index, path); }
    };

    // The voices in the order their notes started, most recent last, each at
    // most once. The audio thread changes it; the editor reads the last entry
    // to show that voice's state. Every access takes the list's own lock.
    class HeldVoiceList
    {
    public:
        PyxVoiceBase* getLast() const;
        int size() const;
        bool contains (PyxVoiceBase* voice) const;

        // Moves voice to the end (appends it when it is not in the list).
        void add (PyxVoiceBase* voice);
        void remove (PyxVoiceBase* voice);
        // Leaves voice as the only entry.
        void setOnly (PyxVoiceBase* voice);
        void clear();

        const juce::CriticalSection& getLock() const noexcept { return lock; }

    private:
        juce::CriticalSection lock;
        FixedCapacityList<PyxVoiceBase*, maxVoices> voices;
    };

    PyxSynth();
    ~PyxSynth() override;

    // The framework's synth lock: the render, note handling and voice list changes.
    const juce::CriticalSection& getSynthLock() const noexcept { return lock; }

    //==============================================================================
    // Framework overrides; audio thread.
    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    void allNotesOff (int midiChannel, bool allowTailOff) override;
    void handlePitchWheel (int midiChannel, int wheelValue) override;
    void handleController (int midiChannel, int controllerNumber, int controllerValue) override;

    // Reads "noteOptim" when the settings file changes; message thread.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    //==============================================================================
    // A voice's startNote reports its note here: appended to the held notes,
    // and the most recent note from now on. Audio thread.
    void noteStarted (int midiNote) noexcept;

    // Stores the block size and grows the pitch-ratio buffer to twice it when
    // it is shorter than a block. Called when the processor prepares to play.
    void prepareBlockSize (int maximumBlockSize);

    // Start of a block of numSamples, before the voices render: applies wheel
    // moves of the processor's parameters, renders the pitch ratio of every
    // sample into pitchRatioBuffer and asks for new LFO phases. Audio thread.
    void processBlockStart (int numSamples) noexcept;

    // The processor's "pitchWheel" (bend -1..1: the pitch ratio and the
    // "Pitch Bend" source) and "modWheel" (0..1: the "Mod Wheel" source)
    // parameters; any thread. They take effect at the next block start.
    void setPitchBendFromParameter (float bend) noexcept;
    void setModWheelFromParameter (float position) noexcept;

    // Adds a listener (once) and tells it the six current oscillator paths.
    void addListenerWithInitialPaths (Listener* listener);
    // Waits for a call already running on another thread.
    void removeListener (Listener* listener);

    //==============================================================================
    // Oscillator tables. Message thread, or the thread on which the host
    // restores a state; the loader thread installs tables that it decodes.

    // The file a stored or chosen table path names: a path that is empty or
    // starts with '~' or '/' is absolute; any other is relative to the shared
    // data folder, with '\' read as '/'.
    static juce::File resolveTablePath (const juce::String& path);
    // "- Saw -.wav" of the factory's analog main-oscillator tables.
    static juce::File getDefaultWavetableFile();

    // Makes the table at path (its "HD" variant while hdTables is set and an
    // "HD" folder lies beside it) the wavetable of main oscillator index 0..2.
    // The oscillator keeps sounding its previous table until the new one has
    // loaded, and keeps it when the new one fails to load. A path naming the
    // file already recorded for the oscillator does nothing.
    void setWavetable (int index, const juce::String& path);
    // The same for the sub waveform of main oscillator index 0..2, without
    // HD variants and without telling the listeners.
    void setSubOscTable (int index, const juce::String& path);
    // Switches every main oscillator between the HD and the plain variant of
    // its table after hdTables changed.
    void reloadWavetablesForHd();
    // True once every main oscillator plays the table recorded for it.
    bool playsRecordedWavetables();
    // True when main oscillator index already plays the table that
    // setWavetable (index, path) would give it, so that call loads nothing.
    bool playsWavetable (int index, const juce::String& path);
    // Gives main oscillator index the default wavetable and resets its
    // parameters, all but "filterBypass", to their defaults.
    void loadDefaultWavetable (int index);
    // Copies oscillator from onto oscillator to (0..2 each; others are
    // ignored): a sampler slot's whole multisample when sampler is set,
    // otherwise a main oscillator's parameter values, all but "filterBypass",
    // with its wavetable and sub table.
    void copyOscillator (int from, int to, bool sampler);
    // Copies the file of main oscillator index 0..2 (or sampler slot index - 3)
    // into the "Imported" folder of the user's tables, under a numbered name
    // when a file there has its name, and switches the oscillator to the
    // copy. Returns whether the copy succeeded.
    bool importOscFileToUserFolder (int index);

    // The loader's announcements; loader thread, with its lock of that table
    // kind held. A table that failed to decode is installed nowhere: whoever
    // waited for it keeps what it plays, and the listeners hear of the
    // failure on the message thread.
    void samplerTableFinished (PyxSamplerTable::Ptr table) override;
    void wavetableFinished (PyxWavetable::Ptr table) override;

    //==============================================================================
    // Sampler slots. Message thread (or the thread on which the host restores
    // a state); processing is suspended while a slot's zones are rebuilt.

    // Puts one sample file in sampler slot 0..2, playing on keys 21..108 at
    // its file name's root key. A ".MSPr" path is only recorded: patches load
    // through loadMultiSamplePatchFile. The file the slot already shows (any
    // case) is not loaded again. A sample the user loads takes the loop
    // points its file carries (applyLoopPointsFromFile); one a stored sound
    // names keeps the window and loop the sound stores, and no loop points
    // asked for earlier land on it.
    enum class FileLoopPoints { take, keepStored };
    void loadSamplerFile (int slot, const juce::String& path, FileLoopPoints loopPoints = FileLoopPoints::take);
    // Reads a ".MSPr" file and replaces the slot's zones with its zones.
    void loadMultiSamplePatchFile (int slot, const juce::String& path);
    // Installs a patch: with replace the slot is emptied first, otherwise
    // the patch's zones fill the slot's empty zones and then follow the
    // others, up to 128 zones. patchPath only reaches the listeners.
    void loadMultiSampleIntoSlot (MultiSamplePatchRecord& patch, int slot, const juce::String& patchPath, bool replace);
    // Marks the preset modified, installs the patch in place of the slot's
    // zones and tells the listeners that the zones were built in place.
    void replaceSlotWithPatch (int slot, MultiSamplePatchRecord& patch, const juce::String& path);
    // Turns the loop on for every zone whose sample carries loop points and
    // takes its window and loop from them: at once for a sample that has
    // decoded, once it has for one still decoding.
    void applyLoopPointsFromFile (int slot);
    // More than one zone of the slot holds a table, loaded or not.
    bool isMultiSampleSlot (int slot) const;
    // How many zones of the slot play a sample file, counted under the
    // loader's sample-table lock, which a zone rebuild holds (a state read
    // may rebuild the zones on the host's thread).
    int countLoadedZones (int slot) const;
    // What the slot plays, as a patch: one zone entry and one parameter set
    // per zone that holds a table or waits for one, with the file it asked
    // for, and for the first zone, with an empty path, while it is empty and
    // another zone plays.
    MultiSamplePatchRecord getMultiSamplePatch (int slot) const;
    // Builds a multisample of the sample files, one zone per file with its
    // root key from the file name, its key range around the root keys or
    // spread evenly, and installs it in slot (modulo 3) in place of its zones.
    void loadMultiSampleFiles (int slot, const juce::StringArray& files, bool mapAroundRootKeys);
    // Empties one zone of a slot; the slot's file is forgotten once no zone
    // holds a sample. The zones whose records moved down a place before
    // (the zone table's delete) take the names of their new places, and the
    // modulation connections that name them follow them.
    void removeZoneSample (int slot, int zone);
    // Gives zone the sample of sourceZone, decoded or still awaited, with its
    // loop-point request; sourceZone keeps its own until it is emptied. The
    // zone table's delete moves the later zones down one place with it.
    void moveZoneSample (int slot, int zone, int sourceZone);
    // Saves what the slot plays as a patch file, collecting its samples when
    // asked (see saveMultiSamplePatchFile). Returns whether it was saved.
    bool saveMultiSamplePatch (int slot, const juce::String& path, bool exactPath, bool collectSamples) const;

    // Keeps the library copy of an imported patch file: the patch read from
    // path (its samples beside it in its ".samples" folder when
    // samplesNextToPatch is set) is written, with sample paths relative to
    // the shared data folder, as the file of its name in the imported-patch
    // library, and installed in the slot. Returns what was read (a failed
    // record for an empty, missing or unreadable path, or one without zones;
    // such a patch is neither copied nor installed); its excluded zones name
    // the samples that are missing. A patch none of whose samples is found is
    // not copied, and a copy that cannot be written is passed over. Marks the
    // preset modified.
    MultiSamplePatchRecord copyPatchToLibrary (const juce::String& path, int slot, bool samplesNextToPatch);

    // Where installed multisample containers are unpacked: "Imported" /
    // "Multi" in the user's sample folder.
    static juce::File getImportedMultiFolder();

    // Rescans the sample browser's folders into samplerFolderList, e.g. after
    // the user's sample folders changed. Message thread, never the audio thread.
    void rebuildSamplerFolderList();

    //==============================================================================
    std::function<void()> onModified; // marks the current preset modified; may be empty
    juce::SharedResourcePointer<PluginProcessor::GlobalSettings> globalSettings; // the processor's too
    juce::ReferenceCountedObjectPtr<PyxSound> sound;
    // The processor's "bendRange" parameter (semitones), set when the processor
    // creates it; without it the pitch wheel does not bend.
    const PluginParameter* bendRange = nullptr;
    GuardedListeners<Listener> listeners; // not owned; added and removed on the message thread

    std::array<bool, numLfos> lfoPhaseRequested {}; // audio thread
    std::array<float, numLfos> lfoPhase {};         // audio thread

    // Mirrors of the processor's voice-mode parameters; audio thread.
    bool mono = false;
    int32_t polyphony = maxVoices; // 1..32
    bool legato = false;
    std::atomic<bool> noteOptim { false }; // from the settings, message thread
    bool slide = false;
    float portamentoMs = 0.0f;

    // The notes of the held keys in the order they started, most recent last;
    // duplicates possible. Audio thread.
    FixedCapacityList<int, maxHeldNotes> heldNotes;
    int32_t lastNote = -1;
    // The velocity of each key's latest note-on, 0..1; a mono line that
    // returns to a held key plays it at this velocity. Audio thread.
    std::array<float, 128> keyVelocities {};

    bool hdTables = false;
    juce::StringArray mainOscFiles; // full path of each main oscillator's table
    std::atomic<int32_t> maxBlockSize { 0 };

    // The table last requested from the loader for each oscillator and zone;
    // only the one still requested is installed when it finishes. Written
    // under the loader's lock of that table kind.
    std::array<PyxWavetable::Ptr, numMainOscillators> pendingMainTables;
    std::array<std::array<PyxSamplerTable::Ptr, maxZonesPerSlot>, numSamplerSlots> pendingZoneTables;
    std::array<PyxWavetable::Ptr, numMainOscillators> pendingSubTables;

    // The file each sampler slot plays (a sample or a patch), as it was asked
    // for. A state read sets them on the host's thread while the editor reads
    // them: outside tests, only through these, under samplerFilesLock.
    juce::String getSamplerOscFile (int slot) const;
    juce::StringArray getSamplerOscFiles() const;
    void setSamplerOscFile (int slot, const juce::String& path);
    juce::StringArray samplerOscFiles;
    juce::CriticalSection samplerFilesLock;
    // The factory sub waveforms, one entry per Sub Wave choice ("Square",
    // "Triangle", "Sine"), which indexes it: the full path and the name of
    // each file that opens as audio, empty for one that does not, so that a
    // missing file leaves its choice without a sub wave.
    juce::StringArray subOscDefaultPaths;
    juce::StringArray subOscDefaultNames;
    // The full path of each sub oscillator's table, written under the
    // loader's wavetable lock: one that fails to decode gives way to the
    // table the sub plays. Read them through getSubOscFiles.
    juce::StringArray subOscFiles;
    juce::StringArray getSubOscFiles() const;
    // The folders of the table and sample browsers, built at construction.
    juce::Array<juce::File> mainOscFolderList, samplerFolderList;

    // The parameters of each main oscillator, set when the processor creates
    // them; an oscillator without them keeps its parameters on a reset.
    std::array<OscParameters*, numMainOscillators> oscParameters {};

    std::array<PyxWavetableOscData, numMainOscillators> oscData;

    // The three sampler slots, each with at least one zone.
    std::array<PyxMultiSamplerOscData, numSamplerSlots> samplerSlots;
    // The processor's side of the slot loaders, set when it creates the synth.
    SamplerSlotHost* samplerHost = nullptr;

    std::array<FilterSlotData, numFilterSlots> filterSlots;
    MatrixTree::Ptr macroMatrixTree, modMatrixTree;

    // The two processor-wide matrix evaluators, created by the processor.
    std::unique_ptr<PyxModulationMatrix> globalMacroMatrix, globalModMatrix;

    BlockRamp pitchRatio { pitchRatioRampLength, 1.0f };
    bool pitchRatioSteady = false;
    juce::AudioBuffer<float> pitchRatioBuffer { 1, 512 };

    // The wheel positions behind the two values below, stored by the audio
    // thread, read by the values' listeners on the message thread.
    AtomicFloatValueSource::Ptr pitchWheelPosition, modWheelPosition;
    juce::Value pitchWheelValue; // 0..1, 0.5 at first
    juce::Value modWheelValue;   // 0..1, void until the wheel moves

    PyxModulationSourceValue modWheelSource { "Mod Wheel", "Mod Wheel" };
    PyxModulationSourceValue pitchBendSource { "Pitch Bend", "Pitch Bend" };

    // The process-wide table loader, held for the synthesiser's life.
    struct SharedLoaderHandle
    {
        SharedLoaderHandle() : loader (SharedWavetables::acquireShared()) {}
        ~SharedLoaderHandle() { SharedWavetables::releaseShared(); }
        SharedWavetables* operator->() const noexcept { return loader; }

        SharedWavetables* const loader;
        JUCE_DECLARE_NON_COPYABLE (SharedLoaderHandle)
    };

    SharedLoaderHandle sharedWavetables;

    HeldVoiceList heldVoices;
    std::unique_ptr<NoteNameLists> noteNameLists;

    // Per slot and zone, a sample still decoding when the zone asked for its
    // loop points (written under the loader's sample-table lock); once it
    // has decoded with a loop, the message thread takes its loop points.
    std::array<std::array<PyxSamplerTable::Ptr, maxZonesPerSlot>, numSamplerSlots> loopPointTables;
    MessageThreadRequests loopPointRequests { [this] (uint32_t slots)
    {
        for (int s = 0; s < numSamplerSlots; ++s)
            if ((slots & (1u << s)) != 0)
                applyDecodedLoopPoints (s);
    } };

protected:
    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                           int midiNoteNumber, bool stealIfNoneAvailable) const override;
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    void findDefaultSubOscTables();

    // What a table setter works on: the recorded paths, the pending tables
    // and whether to offer HD variants, tell the listeners and pick 3D tables.
    struct TableKind;
    static const TableKind mainTableKind, subTableKind;
    void setTable (const TableKind& kind, int index, const juce::String& path);
    // The file a table setter works on: the path resolved, and for a main
    // oscillator a moved factory table followed and its "HD" variant taken
    // while hdTables is set.
    juce::File tableFileFor (bool isMainOscillator, const juce::String& path) const;
    void installWavetable (int index, const PyxWavetable::Ptr& table);
    void installSubTable (int index, const PyxWavetable::Ptr& table);
    template <typename TakeTable>
    void forEachActiveWavetableOsc (int index, TakeTable&& take);
    void resetOscillatorParameters (int index);

    void keepPlayingWavetable (int index);
    void keepPlayingSubTable (int index);
    void keepPlayingZoneSamples (const PyxSamplerTable::Ptr& failed);
    void noteFailedLoad (int index, const juce::String& path);
    void reportFailedLoads (uint32_t oscillators);
    bool restoreRecordedWavetable (int index, const juce::String& failedPath);
    bool restoreRecordedSample (int slot, const juce::String& failedPath);
    void installZoneTable (int slot, int zone, const PyxSamplerTable::Ptr& table);
    void applyZoneLoopPoints (int slot, int zone, const PyxSamplerTable& table);
    void applyDecodedLoopPoints (int slot);
    void installFinishedOrMissing (const PyxSamplerTable::Ptr& table);
    void resetSlotToOneZone (int slot);
    void removeAddedZoneDestinations (int slot);
    void renameMovedZones (int slot);
    void rebuildVoiceZonePlayers (int slot, int numZones);
    void tellSamplerFileChanged (int slot, const juce::String& path, bool builtInPlace);
    void tellMultiSampleChanged();
    template <typename Work>
    void forEachVoice (Work&& work);

    PyxVoiceBase* getPyxVoice (int index) const;
    PyxVoiceBase* findFirstActiveVoice() const;
    int getVoiceLimit (int wanted) const noexcept;

    bool restartMonoLine (int midiNoteNumber, float velocity);
    void releaseMonoLine (int midiChannel, int midiNoteNumber, int previousTop, float velocity, bool allowTailOff);
    void markVoicesPlaying (int midiChannel, int midiNoteNumber);
    void stopVoicesPlaying (int midiChannel, int midiNoteNumber);
    void recordStartedVoice (PyxVoiceBase& voice);
    void continueLegatoFromOtherVoice (PyxVoiceBase& voice);

    void bendTo (float bend) noexcept;
    static void glideTo (PyxModulationSourceValue& source, float value) noexcept;
    void applyWheelParameters() noexcept;

    std::atomic<float> pendingParameterBend, pendingParameterModWheel; // NaN: nothing pending

    // The file that failed last for each oscillator (main 0..2, sampler
    // slots 3..5), reported on the message thread.
    juce::CriticalSection failedFilesLock;
    std::array<juce::String, numMainOscillators + numSamplerSlots> failedFiles;
    MessageThreadRequests failedLoadRequests { [this] (uint32_t oscillators) { reportFailedLoads (oscillators); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSynth)
};
