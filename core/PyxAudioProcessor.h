#pragma once

#include "core/parameters/SynthLayout.h"

#include "core/dsp/GuardedListeners.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/dsp/LevelMeterSource.h"
#include "core/modulation/MacroManager.h"
#include "core/modulation/ModulationMacroParam.h"
#include "core/plugin/HostNotices.h"
#include "core/plugin/MessageThreadRequests.h"
#include "core/plugin/PlayHeadPosition.h"
#include "core/plugin/PluginProcessor.h"
#include "core/plugin/SamplerSlotHost.h"
#include "core/ProcessorRamps.h"
#include "core/PyxMidiLearn.h"
#include "core/parameters/sections/EnvelopeParameters.h"
#include "core/parameters/sections/FilterParameters.h"
#include "core/parameters/sections/GEnvParameters.h"
#include "core/parameters/sections/LfoParameters.h"
#include "core/parameters/sections/OscParameters.h"
#include "core/parameters/sections/SamplerOscParameters.h"
#include "effects/rack/PyxFxProcessor.h"
#include "engine/modulation/PyxGEnv.h"
#include "engine/voice/PyxSynth.h"
#include "engine/voice/PyxVoiceContext.h"
#include "notes/arpeggiator/ArpSequencer.h"
#include "notes/chordmemory/QORDProcessor.h"
#include "presets/PresetsList.h"

#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <memory>

// The synthesizer's processor: the one object the host creates per instance.
// It owns every part of the instance; its constructor builds them in a fixed
// order, which is also the host's parameter order and the attribute order of
// every stored state.
class PyxAudioProcessor : public PluginProcessor,
                          public PluginParameter::Listener,
                          public PluginPresetManager::Listener,
                          public PresetsList::Listener,
                          public juce::ChangeListener,
                          public juce::ValueTree::Listener,
                          public juce::AudioProcessorListener,
                          public MacroManager::Listener,
                          public SamplerSlotHost
{
public:
    // Told about the editor skin: the editor and the settings panel. Called
    // on the thread that changed it (a host's state read may run on its own),
    // the last registered listener first: listeners hand their work to the
    // message thread.
    class SkinListener
    {
    public:
        virtual ~SkinListener() = default;
        virtual void skinChanged (const juce::String& skinName, bool fromPreset) = 0;
        virtual void presetSkinChanged (const juce::String& layoutName) = 0;
        virtual void themeChanged (const juce::String& skinName) = 0;
        virtual void presetSkinsAllowedChanged (bool allowed) = 0;
    };

    static constexpr int numMainOscillators = pyx::layout::mainOscillators;
    static constexpr int numSamplerSlots = pyx::layout::samplerSlots;
    static constexpr int numFilters = pyx::layout::filterSlots;
    static constexpr int numLfos = pyx::layout::lfos;
    static constexpr int numModEnvelopes = pyx::layout::modEnvelopes;
    static constexpr int numGEnvs = pyx::layout::gEnvs;
    static constexpr int numMacros = pyx::layout::macros;
    static constexpr int numPrograms = 4096;

    PyxAudioProcessor();
    ~PyxAudioProcessor() override;

    //==============================================================================
    // Host-facing answers.
    double getTailLengthSeconds() const override { return 100.0; }
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return numPrograms; }
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;

    bool isBetaVersion() const override { return false; }
    int getBetaNumber() const override { return 7; }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using PluginProcessor::processBlock;

    void readState (const juce::XmlElement& root) override;
    void writeExtraState (juce::XmlElement& root) override;
    void readExtraState (const juce::XmlElement& root) override;

    //==============================================================================
    // Reactions.
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;
    void presetChanged (PluginPresetManager* manager, const juce::File& location) override;
    void hasBeenModifiedChanged (PluginPresetManager* manager, bool modified) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void macroNameChanged (MacroManager* sender, int macroIndex, const juce::String& customName) override;

    // The host's program list follows the preset library: every preset, in
    // library order, so a search or filter alone does not change it.
    void presetsListChanged (PresetsList& list) override;
    void presetsListSorted (PresetsList&) override {}
    void currentPresetChanged (PresetsList&, const OnePreset::Ptr&) override { hostNotices.send (HostNotices::Details::getDefaultFlags()); }

    // Any edit of the two processor-wide matrix trees marks the preset modified.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { markPresetModified(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { markPresetModified(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { markPresetModified(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { markPresetModified(); }
    void valueTreeParentChanged (juce::ValueTree&) override { markPresetModified(); }

    // Every parameter change announced to the host marks the preset modified.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { markPresetModified(); }
    void audioProcessorChanged (juce::AudioProcessor*, const juce::AudioProcessorListener::ChangeDetails&) override {}

    // Marks the current preset modified, unless a state is being loaded. Any
    // thread: the manager's listeners are told on the message thread.
    void markPresetModified();
    // The same for an edit that changes the sound without a parameter change
    // (the rack's order, a slot's effect type), which the host is told of as
    // a change of the state, so that hosts judging a project modified by
    // parameter edits see it too.
    void markSoundEdited();

    //==============================================================================
    // Skins. A skin is a folder directly inside the shared data's "GUI" folder
    // that holds a "layout.xml" file.
    bool findThemeLayoutFile (const juce::String& name) const;
    // A name without separators or parent steps: one folder inside "GUI".
    static bool isPlainSkinName (const juce::String& name);
    // Makes the name the user's skin.
    void setTheme (const juce::String& name);
    // Makes the name the layout the current sound asks for; an empty name
    // clears it, and the user's skin comes back.
    void setSkinLayout (const juce::String& name);
    // Removing a listener waits for a call already running on another thread.
    void addSkinListener (SkinListener* listener);
    void removeSkinListener (SkinListener* listener);

    // The skin choice as one consistent copy; any thread.
    struct SkinState
    {
        juce::String theme, active, presetLayout;
        bool presetSkinsIgnored = false, presetSkinActive = false;
    };
    SkinState getSkinState() const;

    // The sampler slot loaders' side of the processor.
    MultiSamplePatchData& getSamplerSlotParameters (int slot) override { return samplerOscData[(size_t) slot]; }
    void createSamplerZoneParameters (int slot, int zone) override;
    juce::AudioProcessor& getAudioProcessor() override { return *this; }

    // The "Sound Presets" folder of the shared presets folder.
    static juce::File getSoundPresetsFolder();

    //==============================================================================
    // Section parameter definitions. Each is defined beside its record under
    // core/parameters/sections/ and registers its parameters with the host as
    // it creates them.
    void createMixerChannelParameters (MixerChannelParameters& block,
                                       const juce::String& namePrefix,
                                       const juce::String& idSuffix,
                                       const juce::String& modulationDisplayPrefix,
                                       const juce::String& modulationNamePrefix,
                                       bool registerWithHost);
    void createOscParameters (OscParameters& record, int oscIndex);
    void createSamplerOscParameters (MultiSamplePatchData& slot, int slotIndex, int zoneIndex, bool registerWithHost);
    void createFilterParameters (FilterParameters& record, int filterIndex);
    void createLfoParameters (LfoParameters& record, int lfoIndex);
    void createEnvelopeParameters (EnvelopeParameters& record, const juce::String& label, bool isModulationEnvelope);
    void createGEnvParameters (GEnvParameters& record, int index);

    //==============================================================================
    // Members, in construction order.
    juce::MidiKeyboardState keyboardState;
    std::array<OscParameters, numMainOscillators> mainOscParameters;
    std::array<MultiSamplePatchData, numSamplerSlots> samplerOscData;
    std::array<FilterParameters, numFilters> filterParameters;
    std::array<LfoParameters, numLfos> lfoParameters;
    EnvelopeParameters filterEnvParameters, ampEnvParameters;
    std::array<EnvelopeParameters, numModEnvelopes> modEnvParameters;
    std::array<GEnvParameters, numGEnvs> gEnvParameters;
    juce::OwnedArray<PyxGEnv> graphicalEnvelopes; // "G-Env 1" to "G-Env 3"

    // Processor-level parameters, each named after its ID; owned by the framework.
    IntParameter* filtersParallel = nullptr;
    FloatParameterMod* FilterMasterFreq = nullptr;
    FloatParameterMod* FilterMasterRes = nullptr;
    BoolParameter* ArpOnOff = nullptr;
    FloatParameter* EnvDrift = nullptr;
    BoolParameter* EqActive = nullptr;
    BoolParameter* QordActive = nullptr;
    std::array<ModulationMacroParam*, numMacros> macros {};
    BoolParameter* legato = nullptr;
    BoolParameter* slide = nullptr;
    FloatParameter* portamento = nullptr;
    FloatParameter* pitchWheel = nullptr;
    FloatParameter* modWheel = nullptr;
    IntParameter* bendRange = nullptr;
    IntParameter* poly = nullptr;
    BoolParameter* mono = nullptr;
    IntParameter* keytrackCenter = nullptr;
    BoolParameter* bypass = nullptr;
    FloatParameter* outGain = nullptr;

    std::array<LevelMeterSource, 2> outputMeters;
    FloatParameter* internalParam = nullptr;
    MacroManager macroManager;
    std::array<LevelMeterSource, 2 * pyx::layout::soundSources> oscillatorMeters;

    // The skin choice, written by the settings and by state reads on any
    // thread: under skinLock once other threads can see the processor.
    juce::String skinName { "Default" }, activeSkinName { "Default" }, presetLayoutName;
    bool ignorePresetSkins = false, presetSkinActive = false;
    juce::CriticalSection skinLock;
    GuardedListeners<SkinListener> skinListeners;

    // The sound-preset library, built once the preset manager knows its
    // folder and default sound; it scans the "Sound Presets" folder.
    std::unique_ptr<PresetsList> presetsList;

    // Declared before the synth, so that it outlives the voices: they hold
    // use counts on its two lanes. Built where its parameters join the host.
    std::unique_ptr<ArpSequencer> arp;

    // What every voice reads of the processor; filled before the voices exist.
    // Declared before the synth, so that it outlives the voices.
    PyxVoiceContext voiceContext;
    static constexpr int numVoices = pyx::layout::voices;

    PyxSynth synth;
    // Sub-wave changes made off the message thread, one bit per main
    // oscillator: the table is chosen and loaded on the message thread. A
    // state read gives every sub its table itself; the lock keeps the choice
    // read and the table set together, so that a request handled meanwhile
    // never sets the table of a choice the read has replaced.
    juce::CriticalSection subWaveLock;
    MessageThreadRequests subWaveRequests { [this] (uint32_t oscillators) { applySubWaves (oscillators); } };
    // A preset-modified mark made off the message thread, and the number of
    // completed loads the newest one was made after.
    MessageThreadRequests modifiedMarkRequests { [this] (uint32_t) { applyModifiedMark(); } };
    std::atomic<juce::uint32> modifiedMarkLoads { 0 };
    HostNotices hostNotices { *this };
    int announcedLibraryGeneration = 0; // the library the host's program list was last told of
    juce::PropertiesFile& settings;
    std::unique_ptr<PyxMidiLearn> midiLearn;
    juce::AudioThumbnailCache thumbnailCache { 50 };
    std::unique_ptr<QORDProcessor> qord; // the chord memory, before the arpeggiator in the MIDI path

    bool savedArpPresetLock = false, savedArpOn = false, savedQordPresetLock = false, savedQordOn = false;
    bool pitchBendLockOn = false;
    int savedBendRange = 0;

    std::unique_ptr<PyxFxProcessor> rack;

    juce::UndoManager undoManager;
    std::unique_ptr<juce::XmlElement> editorWindowsState;

    // "none", then the display names of the filter models in bank order: the
    // texts of the filter type values. Filled before the filter parameters.
    juce::StringArray filterTypeNames;

    // Block buffers and ramps, refreshed once per block.
    juce::AudioBuffer<float> outputGainBuffer { 3, 0 };
    BlockRamp outputGain;
    std::array<bool, pyx::layout::soundSources> audible {};
    std::array<MainOscRamps, numMainOscillators> mainOscRamps;
    std::array<FilterSlotRamps, numFilters> filterSlotRamps;
    // Set by every load of a sound (a host's restore, a preset): the next
    // block's ramps jump to the loaded values instead of gliding there.
    std::atomic<bool> jumpRampsOnNextBlock { false };

    juce::AudioPlayHead::CurrentPositionInfo lastPosInfo;
    // Reports lastPosInfo to the arpeggiator: the position of the part of the
    // host block being processed.
    KeptPositionPlayHead partPlayHead { lastPosInfo };
    // Weights of the CPU estimate, read from the settings, in this order.
    enum class CpuWeight { minimum, oscVoice, filter, filterDrive, eq, phaser, chorus, distort, delay, reverb };
    std::array<int, 10> cpuWeights {};
    double lastSampleRate = 0.0;
    int lastBlockSize = 0;
    int currentProgram = -1;

    juce::MidiBuffer partMidi;      // the events of one part of an oversized host block
    juce::MidiBuffer processedMidi; // the processed events of all its parts

    //==============================================================================
    // Per-block preparation of the shared block data; audio thread.
    void updateBlockBuffers (int numSamples);
    void updateBlockRamps (int numSamples);
    // Without glide the ramps jump to the values.
    void updateMainOscRamps (int oscIndex, int numSamples, bool glide);
    void updateSamplerOscRamps (int slotIndex, int numSamples, bool glide);
    void updateMixerChannelRamps (int sourceIndex, PyxOscData& data, MixerChannelParameters& zone,
                                  MixerChannelRamps& ramps, const MixerChannelParameters& source, int numSamples,
                                  bool glide = true);

private:
    void updateAudibility();
    void updateFilterSlotRamps (int slotIndex, int numSamples, bool glide);
    void updateVoiceModes();
    void applySubWaves (uint32_t oscillators);
    void applyModifiedMark();
    void applyOutputGain (juce::AudioBuffer<float>& buffer, int numSamples);
    void measureOutput (const juce::AudioBuffer<float>& buffer, int numSamples);
    void prepareMeters (int maximumBlockSize);
    void readPlayHead();
    void processInParts (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void setChordMemoryActive (bool on);
    bool coupleSamplerWindow (PluginParameter* parameter, double normalisedValue);
    void coupleZoneWindow (SamplerZoneParameters& zone, bool hostParameters, PluginParameter* parameter, float x);
    void callSkinListeners (const std::function<void (SkinListener&)>& call);
    void keepOwnLayout (const juce::String& layout);
    void clearSkinLayout();
    void nudgeInternalParameter();
    void readSamplerFiles (const juce::XmlElement& root, const juce::XmlElement& parameters);
    void setRealNotifyingHost (PluginParameter& parameter, double real);
    void processPart (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    void readLegacyFmKeys (const juce::XmlElement& root, const juce::XmlElement& parameters);
    void restoreLockedValues();
    int estimateCpuLoad() const;

    void configurePresetManager();
    void createPresetsList();
    void readCpuWeights();
    void createSectionParameters();
    void fillVoiceContext();
    void addVoices();
    void wireGlobalMatrices();
    void registerLateParameters();
    void ensureHdSettingExists();
    void setDefaultEffectChain();

    // The processor-level parameters, in their three runs of the host order.
    void createFilterRoutingParameters();
    void createSwitchAndMacroParameters();
    void createPlayParameters();
    void createFilterGainParameters();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxAudioProcessor)
};
