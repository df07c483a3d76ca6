#include "core/PyxAudioProcessor.h"

#include "core/plugin/Folders.h"
#include "core/plugin/PlayHeadPosition.h"
#include "effects/rack/EffectTypes.h"
#include "engine/filters/FilterModelNames.h"
#include "engine/voice/PyxVoice.h"
#include "ui/editor/PyxEditor.h"

#include <utility>

namespace
{
const char* const templatesPath = "Factory/PYX 2 Factory/Templates";
const char* const factorySoundPath = "Factory/PYX 2 Factory/Leads/A Beautiful Dread Lead.SndPr";

struct CpuWeightKey
{
    const char* key;
    int defaultWeight;
};

constexpr std::array<CpuWeightKey, 10> cpuWeightKeys { {
    { "minimumCPU", 10 }, { "oscVoiceCPU", 5 }, { "filterCPU", 10 }, { "filterDriveCPU", 10 }, { "eqCPU", 3 },
    { "phaserCPU", 4 },   { "chorusCPU", 4 },   { "distortCPU", 4 },  { "delayCPU", 4 },       { "reverbCPU", 4 },
} };

int channelCount (const juce::AudioChannelSet& set) { return set.isDisabled() ? 0 : set.size(); }

} // namespace

PyxAudioProcessor::PyxAudioProcessor()
    : PluginProcessor (BusesProperties()
                           .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                           .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      settings (getGlobalSettings().properties)
{
    readCpuWeights();
    configurePresetManager();

    createSectionParameters();
    createFilterRoutingParameters();

    arp = std::make_unique<ArpSequencer> (*this, getPresetsFolder().getChildFile ("Arp Presets"));
    qord = std::make_unique<QORDProcessor> (*this, getPresetsFolder().getChildFile ("QORD").getFullPathName(), &keyboardState);
    rack = std::make_unique<PyxFxProcessor> (*this);
    rack->partPlayHead = &partPlayHead;

    createSwitchAndMacroParameters();
    createPlayParameters();
    registerLateParameters();

    midiLearn = std::make_unique<PyxMidiLearn> (getParameters(), settings);

    synth.samplerHost = this;
    fillVoiceContext();
    addVoices();

    settings.addChangeListener (this);
    ensureHdSettingExists();
    changeListenerCallback (&settings);
    activeSkinName = skinName;
    midiLearn->readMapFromSettings();

    setDefaultEffectChain();
    createPresetsList();
    wireGlobalMatrices();

    synth.onModified = [this] { markPresetModified(); };
    rack->onRackChanged = [this] { markSoundEdited(); };
    qord->onChordEdited = [this] { markPresetModified(); };
    addListener (this);
    for (auto* envelope : graphicalEnvelopes)
        envelope->onChange = [this] { markPresetModified(); };

    synth.modMatrixTree->tree.addListener (this);
    synth.macroMatrixTree->tree.addListener (this);
    arp->noteModel.tree.addListener (this);
    arp->modulationDataTree.addListener (this);
    macroManager.addListener (this);
}

PyxAudioProcessor::~PyxAudioProcessor()
{
    getPresetManager().stopLoading();
    settings.removeChangeListener (this);
    getPresetManager().removeListener (this);
    getPresetManager().removeListener (presetsList.get());
    presetsList->removeListener (this);
    synth.onModified = nullptr;
    synth.samplerHost = nullptr;
    rack->onRackChanged = nullptr;
    qord->onChordEdited = nullptr;
    removeListener (this);

    for (auto* envelope : graphicalEnvelopes)
        envelope->onChange = nullptr;

    synth.modMatrixTree->tree.removeListener (this);
    synth.macroMatrixTree->tree.removeListener (this);
    arp->noteModel.tree.removeListener (this);
    arp->modulationDataTree.removeListener (this);
    macroManager.removeListener (this);

    // The processor-wide matrices hold use counts on sources that the synth
    // frees before its matrices (the wheels) and on parameters: they go first.
    arp->modulationMatrices = {};
    synth.globalModMatrix.reset();
    synth.globalMacroMatrix.reset();
}

//==============================================================================
void PyxAudioProcessor::readCpuWeights()
{
    for (size_t i = 0; i < cpuWeightKeys.size(); ++i)
        cpuWeights[i] = settings.getIntValue (cpuWeightKeys[i].key, cpuWeightKeys[i].defaultWeight);
}

juce::File PyxAudioProcessor::getSoundPresetsFolder()
{
    return getPresetsFolder().getChildFile ("Sound Presets");
}

void PyxAudioProcessor::configurePresetManager()
{
    auto& manager = getPresetManager();
    const auto soundPresets = getSoundPresetsFolder();
    const auto templates = soundPresets.getChildFile (templatesPath);
    const auto initTemplate = templates.getChildFile ("- INIT -.SndPr");

    manager.setDefaultPresetFile (initTemplate.existsAsFile() ? initTemplate : templates.getChildFile ("Default.SndPr"));

    if (soundPresets.isDirectory())
        manager.setPresetsRootFolder (soundPresets);

    manager.setPresetFileExtension (".SndPr");
    manager.addListener (this); // the listener list keeps each listener once
}

void PyxAudioProcessor::createPresetsList()
{
    auto& manager = getPresetManager();
    presetsList = std::make_unique<PresetsList> (getSoundPresetsFolder(), manager.getPresetFileExtension(),
                                                 manager.getDefaultPresetFile());
    presetsList->addListener (this);
    manager.addListener (presetsList.get());
}

// Oscillators, sampler slots, filters, LFOs, envelopes and graphical
// envelopes, in the host's order.
void PyxAudioProcessor::createSectionParameters()
{
    for (int i = 0; i < numMainOscillators; ++i)
        createOscParameters (mainOscParameters[(size_t) i], i);

    for (int i = 0; i < numSamplerSlots; ++i)
        createSamplerOscParameters (samplerOscData[(size_t) i], i, 0, true);

    filterTypeNames = filterModelDisplayNames();
    filterTypeNames.insert (0, "none");

    for (int i = 0; i < numFilters; ++i)
        createFilterParameters (filterParameters[(size_t) i], i);

    for (int i = 0; i < numLfos; ++i)
        createLfoParameters (lfoParameters[(size_t) i], i);

    createEnvelopeParameters (ampEnvParameters, "Amp Env", false);
    createEnvelopeParameters (filterEnvParameters, "Filter Env", false);

    for (int i = 0; i < numModEnvelopes; ++i)
        createEnvelopeParameters (modEnvParameters[(size_t) i], "Mod Env " + juce::String (i + 1), true);

    for (int i = 0; i < numGEnvs; ++i)
    {
        graphicalEnvelopes.add (new PyxGEnv ("G-Env " + juce::String (i + 1)));
        createGEnvParameters (gEnvParameters[(size_t) i], i);
    }
}

void PyxAudioProcessor::createSamplerZoneParameters (int slot, int zone)
{
    createSamplerOscParameters (samplerOscData[(size_t) slot], slot, zone, false);
}

void PyxAudioProcessor::fillVoiceContext()
{
    voiceContext.processor = this;

    for (size_t i = 0; i < (size_t) numMainOscillators; ++i)
        voiceContext.mainOscillators[i] = &mainOscParameters[i];

    for (size_t i = 0; i < (size_t) numSamplerSlots; ++i)
        voiceContext.samplerSlots[i] = &samplerOscData[i];

    for (size_t i = 0; i < (size_t) numFilters; ++i)
        voiceContext.filters[i] = &filterParameters[i];

    for (size_t i = 0; i < (size_t) numLfos; ++i)
        voiceContext.lfos[i] = &lfoParameters[i];

    for (size_t i = 0; i < (size_t) numGEnvs; ++i)
    {
        voiceContext.gEnvParameters[i] = &gEnvParameters[i];
        voiceContext.gEnvs[i] = graphicalEnvelopes[(int) i];
    }

    voiceContext.envelopes[0] = &ampEnvParameters;
    voiceContext.envelopes[1] = &filterEnvParameters;

    for (size_t i = 0; i < (size_t) numModEnvelopes; ++i)
        voiceContext.envelopes[2 + i] = &modEnvParameters[i];
    voiceContext.envDrift = EnvDrift;
    voiceContext.keytrackCenter = keytrackCenter;
    voiceContext.filtersParallel = filtersParallel;
    voiceContext.filterMasterFreq = FilterMasterFreq;
    voiceContext.filterMasterRes = FilterMasterRes;
    voiceContext.hostPosition = &lastPosInfo;
    voiceContext.oscillatorMeters = oscillatorMeters.data();
    voiceContext.arpLanes = { arp->getLane (0), arp->getLane (1) };
}

// The processor-wide matrices apply the routes between global sources and
// destinations: macros live in the macro matrix (as sources and destinations),
// every other global destination in both; the wheels are sources of both.
void PyxAudioProcessor::wireGlobalMatrices()
{
    synth.globalMacroMatrix = std::make_unique<PyxModulationMatrix> (synth.macroMatrixTree, true);
    synth.globalModMatrix = std::make_unique<PyxModulationMatrix> (synth.modMatrixTree, true);
    auto& macroMatrix = *synth.globalMacroMatrix;
    auto& modMatrix = *synth.globalModMatrix;

    for (auto* parameter : getParameters())
    {
        auto* destination = dynamic_cast<PyxModulationDestination*> (parameter);

        if (destination == nullptr || ! destination->isGlobal)
            continue;

        if (auto* macro = dynamic_cast<ModulationMacroParam*> (parameter))
        {
            macroMatrix.addSource (macro);
            macroMatrix.addDestination (macro);
        }
        else
        {
            modMatrix.addDestination (destination);
            macroMatrix.addDestination (destination);
        }
    }

    for (auto* source : std::initializer_list<PyxModulationSource*> { &synth.modWheelSource, &synth.pitchBendSource,
                                                                      arp->getLane (0), arp->getLane (1) })
    {
        modMatrix.addSource (source);
        macroMatrix.addSource (source);
    }

    // The macro evaluator holds every global source the mod evaluator holds
    // and renders them for both.
    modMatrix.rendersGlobalSources = false;

    macroMatrix.rebuildConnections();
    modMatrix.rebuildConnections();
    arp->modulationMatrices = { &modMatrix, &macroMatrix };
}

void PyxAudioProcessor::addVoices()
{
    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new PyxVoice (voiceContext, synth, settings));
}

// The late mixer parameters of every oscillator channel, then the filters'
// pre/post gains: the last host parameters.
void PyxAudioProcessor::registerLateParameters()
{
    for (auto& osc : mainOscParameters)
        registerLateMixerParameters (*this, osc.mixer);

    for (auto& slot : samplerOscData)
        registerLateMixerParameters (*this, slot.firstZone.mixer);

    createFilterGainParameters();
}

// Inserts 1 to 4 hold Chorus, Phaser, Hall and Delay, each at its own chain
// position; insert 5 and the sends stay empty.
void PyxAudioProcessor::setDefaultEffectChain()
{
    using namespace pyx::effects;
    rack->setInsert (0, 0, chorus);
    rack->setInsert (1, 1, phaser);
    rack->setInsert (2, 2, hall);
    rack->setInsert (3, 3, delay);
}

void PyxAudioProcessor::ensureHdSettingExists()
{
    bool present = false;
    {
        const juce::ScopedLock sl (settings.getLock());
        present = settings.containsKey ("hdOn");
    }

    if (! present)
        settings.setValue ("hdOn", true);
}

//==============================================================================
bool PyxAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return channelCount (layouts.getMainOutputChannelSet()) == 2
        && channelCount (layouts.getMainInputChannelSet()) <= 2;
}

juce::AudioProcessorEditor* PyxAudioProcessor::createEditor()
{
    auto* editor = new PyxEditor (*this);
    const juce::PluginHostType host;

    if (wrapperType == wrapperType_VST3 && (host.isAbletonLive() || host.isBitwigStudio() || host.isStudioOne()))
        editor->setResizable (false, false);

    return editor;
}

// Programs are the preset library's entries in list order.
int PyxAudioProcessor::getCurrentProgram()
{
    const juce::ScopedLock sl (presetsList->getLock());
    return juce::jmax (0, presetsList->getAllPresets().indexOf (presetsList->getCurrentPreset()));
}

void PyxAudioProcessor::setCurrentProgram (int index)
{
    if (index == currentProgram)
        return;

    currentProgram = index;
    juce::File toLoad;

    {
        const juce::ScopedLock sl (presetsList->getLock());
        const auto& presets = presetsList->getAllPresets();

        if (auto preset = presets[index])
            toLoad = preset != presetsList->getCurrentPreset() ? preset->file : juce::File();
        else if (! presets.isEmpty())
            toLoad = getPresetManager().getDefaultPresetFile();
    }

    // Outside the library's lock: a load on the manager's thread takes it.
    // The sound's own file is never read again, whatever the library shows:
    // after a host's restore that would replace the restored values.
    if (toLoad != juce::File() && toLoad != getPresetManager().getCurrentPresetFile())
        getPresetManager().setCurrentPresetFile (toLoad);
}

const juce::String PyxAudioProcessor::getProgramName (int index)
{
    const juce::ScopedLock sl (presetsList->getLock());

    if (auto preset = presetsList->getAllPresets()[index])
        return preset->name;

    return "- INIT -";
}

//==============================================================================
// Does its work only when the rate changes or the block grows. A sound
// loading on another thread reads the rate and block size and resets much of
// what is prepared here (the voices, the rack): it ends first, or waits.
void PyxAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    hostNotices.activate();
    const PluginPresetManager::ScopedNoLoad noLoad (getPresetManager());

    if (sampleRate == lastSampleRate && maximumBlockSize <= lastBlockSize)
        return;

    lastSampleRate = sampleRate;
    lastBlockSize = maximumBlockSize;
    partMidi.ensureSize (4096);
    processedMidi.ensureSize (4096);

    updateBlockBuffers (maximumBlockSize);
    updateBlockRamps (maximumBlockSize);
    keyboardState.reset();
    prepareMeters (maximumBlockSize);

    synth.prepareBlockSize (maximumBlockSize);
    synth.setCurrentPlaybackSampleRate (sampleRate);
    for (int i = 0; i < synth.getNumVoices(); ++i)
    {
        const juce::ScopedLock sl (synth.getSynthLock());

        if (auto* voice = dynamic_cast<PyxVoice*> (synth.getVoice (i)))
            voice->ensureBufferSize (maximumBlockSize);
    }

    for (auto* matrix : { synth.globalModMatrix.get(), synth.globalMacroMatrix.get() })
    {
        for (auto* source : matrix->tree->sources)
            source->prepare (maximumBlockSize, sampleRate);

        matrix->prepareBuffers (maximumBlockSize);
    }
    arp->prepareToPlay (sampleRate);
    rack->prepareToPlay (sampleRate, maximumBlockSize);

    readPlayHead();

    for (auto* macro : macros)
        macro->prepare (maximumBlockSize, sampleRate);

    for (auto* envelope : graphicalEnvelopes)
        envelope->prepare (maximumBlockSize, sampleRate);

    qord->strum.sampleRate = sampleRate;
}

void PyxAudioProcessor::prepareMeters (int maximumBlockSize)
{
    const auto prepareMeter = [this, maximumBlockSize] (LevelMeterSource& meter)
    {
        meter.sampleRate = (float) lastSampleRate;
        meter.prepare (maximumBlockSize);

        if (! meter.buffer.hasBeenCleared())
            meter.buffer.clear();

        meter.blockLength = 0;
    };

    for (auto& meter : outputMeters)
        prepareMeter (meter);

    for (auto& meter : oscillatorMeters)
        prepareMeter (meter);
}

void PyxAudioProcessor::readPlayHead()
{
    readPlayHeadPosition (getPlayHead(), lastPosInfo);
}

void PyxAudioProcessor::releaseResources()
{
    hostNotices.deactivate();
    rack->releaseResources();
    keyboardState.reset();
}

void PyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    readPlayHead();

    if (lastBlockSize <= 0 || buffer.getNumSamples() <= lastBlockSize)
        processPart (buffer, midi);
    else
        processInParts (buffer, midi);

    if (wrapperType == wrapperType_AudioUnit)
        midi.clear();
}

// A host block longer than the prepared size runs as several prepared-size
// parts, so nothing the voices read is ever shorter than the part. Each part
// sees the host position of its own first sample, and the events each part
// leaves behind (the processed stream) go back to the host in order.
void PyxAudioProcessor::processInParts (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    const auto blockStart = lastPosInfo;
    processedMidi.clear();

    for (int start = 0; start < numSamples; start += lastBlockSize)
    {
        const auto length = juce::jmin (lastBlockSize, numSamples - start);
        juce::AudioBuffer<float> part (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        partMidi.clear();
        partMidi.addEvents (midi, start, length, -start);
        lastPosInfo = advancePlayHeadPosition (blockStart, start, lastSampleRate);
        processPart (part, partMidi);
        processedMidi.addEvents (partMidi, 0, -1, start);
    }

    lastPosInfo = blockStart;
    midi.swapWith (processedMidi);
}

void PyxAudioProcessor::processPart (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();

    if (! buffer.hasBeenCleared())
        buffer.clear();

    updateBlockBuffers (numSamples);
    updateBlockRamps (numSamples);
    keyboardState.processNextMidiBuffer (midi, 0, numSamples, true);
    midiLearn->processMidiControllers (midi);

    qord->releaseSharedNotes = ArpOnOff->isOn() || mono->isOn();
    arp->chordMemoryReset = qord->processMidi (midi, numSamples);
    arp->processBlock (midi, numSamples, getPlayHead() != nullptr ? &partPlayHead : nullptr);

    if (! bypass->isOn())
    {
        synth.processBlockStart (numSamples);
        synth.globalModMatrix->prepareDestinations (0, numSamples);
        synth.globalMacroMatrix->prepareDestinations (0, numSamples);
        synth.globalMacroMatrix->process (0, numSamples, true);
        synth.globalModMatrix->process (0, numSamples, true);
        synth.renderNextBlock (buffer, midi, 0, numSamples);
    }

    if (lastBlockSize > 0)
        rack->processBlock (buffer, midi, EqActive->isOn());

    for (auto& meter : oscillatorMeters)
    {
        meter.blockLength = numSamples;
        meter.measureBlock();
    }

    applyOutputGain (buffer, numSamples);
    measureOutput (buffer, numSamples);
}

void PyxAudioProcessor::measureOutput (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int channel = 0; channel < (int) outputMeters.size(); ++channel)
    {
        auto& meter = outputMeters[(size_t) channel];
        meter.blockLength = numSamples;
        meter.prepare (numSamples);

        if (numSamples > 0 && channel < buffer.getNumChannels())
            meter.collect (buffer.getReadPointer (channel), numSamples);

        meter.measureBlock();
    }
}

//==============================================================================
void PyxAudioProcessor::parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue)
{
    if (parameter == ArpOnOff)
        arp->setEnabled (normalisedValue > 0.5);
    else if (parameter == pitchWheel)
        synth.setPitchBendFromParameter ((float) realValue / 100.0f);
    else if (parameter == modWheel)
    {
        synth.setModWheelFromParameter ((float) realValue / 127.0f);
        qord->strum.pushWheelPosition (modWheel->getValue());
    }
    else if (parameter == QordActive)
        setChordMemoryActive (normalisedValue > 0.5);
    else if (coupleSamplerWindow (parameter, normalisedValue))
        return;

    // Choosing a sub wave loads a file, which only the message thread (or a
    // thread holding its lock) does: a choice made on any other thread, the
    // audio thread above all, is handed to it. A state read on another thread
    // gives the subs their tables itself once its values are in (readState),
    // so that what it raises here finds nothing left to change.
    for (int i = 0; i < numMainOscillators; ++i)
        if (parameter == mainOscParameters[(size_t) i].subType)
        {
            if (juce::MessageManager::existsAndIsLockedByCurrentThread())
                applySubWaves (1u << i);
            else
                subWaveRequests.request (1u << i);
        }
}

// A zone's start never passes its end, and its loop point stays inside the
// window: moving start or end carries the loop point along or re-derives
// loop start from it; moving loop start places the loop point. Each
// correction calls this again for the corrected parameter. Returns whether
// the parameter was one of a zone's three.
//
// The slots' own windows are host parameters, automated on any thread, and
// are found without looking at the added zones; those the message thread
// rebuilds meanwhile, so they are walked under their lock, which this never
// waits for.
bool PyxAudioProcessor::coupleSamplerWindow (PluginParameter* parameter, double normalisedValue)
{
    const auto isWindowOf = [parameter] (const SamplerZoneParameters& zone)
    {
        return parameter != nullptr && (parameter == zone.start || parameter == zone.end || parameter == zone.loopStart);
    };

    for (auto& slot : samplerOscData)
        if (isWindowOf (slot.firstZone))
        {
            coupleZoneWindow (slot.firstZone, true, parameter, (float) normalisedValue);
            return true;
        }

    for (auto& slot : samplerOscData)
    {
        const juce::ScopedTryLock sl (slot.zonesLock);

        if (sl.isLocked())
            for (auto& zone : slot.addedZones)
                if (zone != nullptr && isWindowOf (*zone))
                {
                    coupleZoneWindow (*zone, false, parameter, (float) normalisedValue);
                    return true;
                }
    }

    return false;
}

// The slot's own record holds host parameters; an added zone's are the zone's alone.
void PyxAudioProcessor::coupleZoneWindow (SamplerZoneParameters& zone, bool hostParameters, PluginParameter* parameter,
                                          float x)
{
    const auto set = [hostParameters] (PluginParameter& p, float value)
    {
        if (hostParameters)
            p.setValueNotifyingHost (value);
        else
            p.setValue (value);
    };

    const auto start = zone.start->getValue();
    const auto end = zone.end->getValue();
    auto& loopPosition = zone.loopPosition;

    if (parameter == zone.start)
    {
        if (x > end)
        {
            set (*zone.start, end);
            x = end;
        }

        if (x > loopPosition)
        {
            loopPosition = x;
            set (*zone.loopStart, 0.0f);
        }
        else if (end > x)
            set (*zone.loopStart, (loopPosition - x) / (end - x));
    }
    else if (parameter == zone.end)
    {
        if (start > x)
        {
            set (*zone.end, start);
            x = start;
        }

        if (loopPosition > x)
        {
            loopPosition = x;
            set (*zone.loopStart, 1.0f);
        }
        else if (x > start)
            set (*zone.loopStart, (loopPosition - start) / (x - start));
    }
    else
        loopPosition = start + x * (end - start);
}

// The sub-wave tables of the given main oscillators (one bit each), from
// their "Sub Wave" choices as they are now; the message thread, or a state
// read's own thread.
void PyxAudioProcessor::applySubWaves (uint32_t oscillators)
{
    const juce::ScopedLock sl (subWaveLock);

    for (int i = 0; i < numMainOscillators; ++i)
        if ((oscillators & (1u << i)) != 0)
        {
            const auto& choice = *mainOscParameters[(size_t) i].subType;
            synth.setSubOscTable (i, synth.subOscDefaultPaths[choice.getIntegerValue()]); // empty beyond the list
        }
}

// Switching the chord memory off releases what it has sounding.
void PyxAudioProcessor::setChordMemoryActive (bool on)
{
    if (qord->active == on)
        return;

    qord->active = on;

    if (! on)
        qord->resetPending = 1;

    qord->requestChangeMessage();
}

void PyxAudioProcessor::markPresetModified()
{
    if (loading.load())
        return; // judged now: the load may have ended by the time a request is handled

    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
    {
        getPresetManager().setHasBeenModified (true);
        return;
    }

    // The newest count wins, whichever thread stores last.
    const auto loads = getPresetManager().getCompletedLoads();
    auto stored = modifiedMarkLoads.load();

    while (stored < loads && ! modifiedMarkLoads.compare_exchange_weak (stored, loads)) {}

    modifiedMarkRequests.request (1u);
}

// A mark made before the latest load or restore finished belongs to the
// sound that was replaced.
void PyxAudioProcessor::applyModifiedMark()
{
    if (modifiedMarkLoads.load() == getPresetManager().getCompletedLoads())
        getPresetManager().setHasBeenModified (true);
}

void PyxAudioProcessor::markSoundEdited()
{
    if (loading.load())
        return;

    markPresetModified();
    hostNotices.send (HostNotices::Details().withNonParameterStateChanged (true));
}

void PyxAudioProcessor::presetsListChanged (PresetsList& list)
{
    if (std::exchange (announcedLibraryGeneration, list.getGeneration()) != list.getGeneration())
        hostNotices.send (HostNotices::Details::getDefaultFlags());
}

void PyxAudioProcessor::presetChanged (PluginPresetManager*, const juce::File&)
{
    restoreLockedValues();
}

// After a preset load, a locked arpeggiator and chord memory keep their
// switches and a locked bend range its value. A host's restore announces its
// location before it reads the state, so there the restored values win.
void PyxAudioProcessor::restoreLockedValues()
{
    if (savedArpPresetLock)
        setRealNotifyingHost (*ArpOnOff, savedArpOn ? 1.0 : 0.0);

    if (savedQordPresetLock)
        setRealNotifyingHost (*QordActive, savedQordOn ? 1.0 : 0.0);

    if (pitchBendLockOn)
        setRealNotifyingHost (*bendRange, savedBendRange);
}

void PyxAudioProcessor::setRealNotifyingHost (PluginParameter& parameter, double real)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised ((float) real));
}

void PyxAudioProcessor::hasBeenModifiedChanged (PluginPresetManager*, bool) {}

// The shared settings changed (in any instance).
void PyxAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &settings)
        return;

    const auto hdOn = settings.getBoolValue ("hdOn", true);

    if (hdOn != synth.hdTables)
    {
        synth.hdTables = hdOn;
        synth.reloadWavetablesForHd();
    }

    const auto presetSkinsAllowed = settings.getBoolValue ("loadPresetsSkinsButton", false);
    bool allowedChanged = false;
    {
        const juce::ScopedLock sl (skinLock);
        allowedChanged = ! presetSkinsAllowed != ignorePresetSkins;
        ignorePresetSkins = ! presetSkinsAllowed;
    }

    if (allowedChanged)
        callSkinListeners ([presetSkinsAllowed] (SkinListener& l) { l.presetSkinsAllowedChanged (presetSkinsAllowed); });

    const auto theme = settings.getValue ("theme");
    setTheme (findThemeLayoutFile (theme) ? theme : getSkinState().theme);
    setSkinLayout (getSkinState().presetLayout);
}

//==============================================================================
// Only a plain folder name directly inside "GUI" names a skin: a name that
// is a path (a separator, "..") could reach a layout anywhere on the disk.
bool PyxAudioProcessor::isPlainSkinName (const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf ("/\\") && ! name.contains ("..");
}

bool PyxAudioProcessor::findThemeLayoutFile (const juce::String& name) const
{
    if (! isPlainSkinName (name))
        return false;

    const auto guiFolder = getSharedDataFolder (getManufacturerName(), getName()).getChildFile ("GUI");
    return guiFolder.getChildFile (name).getChildFile ("layout.xml").existsAsFile();
}

void PyxAudioProcessor::setTheme (const juce::String& name)
{
    if (! findThemeLayoutFile (name))
        return;

    bool themeChanged = false, activeChanged = false;
    {
        const juce::ScopedLock sl (skinLock);
        themeChanged = name != skinName;
        skinName = name;

        // Otherwise the sound's skin stays in force.
        if (ignorePresetSkins || ! presetSkinActive)
        {
            presetSkinActive = false;
            activeChanged = name != activeSkinName;
            activeSkinName = name;
        }
    }

    if (themeChanged)
        callSkinListeners ([&name] (SkinListener& l) { l.themeChanged (name); });

    if (activeChanged)
        callSkinListeners ([&name] (SkinListener& l) { l.skinChanged (name, false); });
}

void PyxAudioProcessor::setSkinLayout (const juce::String& name)
{
    if (name.isEmpty())
    {
        clearSkinLayout();
        return;
    }

    if (! findThemeLayoutFile (name))
        return;

    bool layoutChanged = false, activeChanged = false;
    {
        const juce::ScopedLock sl (skinLock);
        layoutChanged = name != presetLayoutName;
        presetLayoutName = name;

        if (! ignorePresetSkins)
        {
            presetSkinActive = true;
            activeChanged = name != activeSkinName;
            activeSkinName = name;
        }
    }

    if (layoutChanged)
    {
        callSkinListeners ([&name] (SkinListener& l) { l.presetSkinChanged (name); });
        nudgeInternalParameter();
    }

    if (activeChanged)
        callSkinListeners ([&name] (SkinListener& l) { l.skinChanged (name, true); });
}

// The sound asks for no layout any more: the user's skin rules again.
void PyxAudioProcessor::clearSkinLayout()
{
    bool layoutChanged = false, activeChanged = false;
    juce::String theme;
    {
        const juce::ScopedLock sl (skinLock);
        layoutChanged = presetLayoutName.isNotEmpty();
        presetLayoutName = {};
        theme = skinName;

        if (presetSkinActive)
        {
            presetSkinActive = false;
            activeChanged = theme != activeSkinName;
            activeSkinName = theme;
        }
    }

    if (layoutChanged)
    {
        callSkinListeners ([] (SkinListener& l) { l.presetSkinChanged ({}); });
        nudgeInternalParameter();
    }

    if (activeChanged)
        callSkinListeners ([&theme] (SkinListener& l) { l.skinChanged (theme, false); });
}

// The sound's own layout is what it is saved with again, also when this
// machine lacks that skin or the sound names none.
void PyxAudioProcessor::keepOwnLayout (const juce::String& layout)
{
    const auto own = isPlainSkinName (layout) ? layout : juce::String();
    {
        const juce::ScopedLock sl (skinLock);

        if (own == presetLayoutName)
            return;

        presetLayoutName = own;
    }

    callSkinListeners ([&own] (SkinListener& l) { l.presetSkinChanged (own); });
}

PyxAudioProcessor::SkinState PyxAudioProcessor::getSkinState() const
{
    const juce::ScopedLock sl (skinLock);
    return { skinName, activeSkinName, presetLayoutName, ignorePresetSkins, presetSkinActive };
}

// Tells the host that the sound changed in a way no other parameter shows.
void PyxAudioProcessor::nudgeInternalParameter()
{
    auto x = internalParam->getValue() + 0.1f;

    if (x > 1.0f)
        x -= 1.0f;

    internalParam->beginChangeGesture();
    internalParam->setValueNotifyingHost (x);
    internalParam->endChangeGesture();
}

void PyxAudioProcessor::addSkinListener (SkinListener* listener)
{
    skinListeners.add (listener);
}

void PyxAudioProcessor::removeSkinListener (SkinListener* listener)
{
    skinListeners.remove (listener);
}

void PyxAudioProcessor::callSkinListeners (const std::function<void (SkinListener&)>& call)
{
    skinListeners.call (call);
}

void PyxAudioProcessor::macroNameChanged (MacroManager*, int, const juce::String&)
{
    markPresetModified();
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PyxAudioProcessor();
    const auto wasLoading = processor->loading.exchange (true);

    auto& manager = processor->getPresetManager();
    const auto factorySound = PyxAudioProcessor::getSoundPresetsFolder().getChildFile (factorySoundPath);
    manager.loadBeforeFirstUse (factorySound.existsAsFile() ? factorySound : manager.getDefaultPresetFile());

    processor->loading = wasLoading;
    return processor;
}
