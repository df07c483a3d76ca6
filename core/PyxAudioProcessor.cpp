#include "core/PyxAudioProcessor.h"

#include "core/Folders.h"
#include "engine/FilterModelNames.h"
#include "ui/editor/PyxEditor.h"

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

    // The arpeggiator registers its own parameters here.
    // The chord memory registers its own parameters here.
    // The effect rack registers its master-equaliser, insert and send parameters here.

    createSwitchAndMacroParameters();
    createPlayParameters();
    registerLateParameters();

    midiLearn = std::make_unique<PyxMidiLearn> (getParameters(), settings);

    // The 32 voices are added to the synth here.

    settings.addChangeListener (this);
    ensureHdSettingExists();
    changeListenerCallback (&settings);
    activeSkinName = skinName;
    midiLearn->readMapFromSettings();

    // The default insert chain (Chorus, Phaser, Hall, Delay) is set here.
    // The preset library is built here and starts its scan.
    // The processor-wide modulation matrices are wired here.

    synth.onModified = [this] { markPresetModified(); };
    // Each graphical envelope receives the same callback here.
    synth.modMatrixTree->tree.addListener (this);
    synth.macroMatrixTree->tree.addListener (this);
    macroManager.addListener (this);
}

PyxAudioProcessor::~PyxAudioProcessor()
{
    settings.removeChangeListener (this);
    getPresetManager().removeListener (this);
    synth.onModified = nullptr;
    synth.modMatrixTree->tree.removeListener (this);
    synth.macroMatrixTree->tree.removeListener (this);
    macroManager.removeListener (this);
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
        // The graphical envelope "G-Env <n>" is created and kept here.
        createGEnvParameters (gEnvParameters[(size_t) i], i);
    }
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

// Programs map onto the preset library; without it there is one unnamed list.
int PyxAudioProcessor::getCurrentProgram()
{
    return 0;
}

void PyxAudioProcessor::setCurrentProgram (int index)
{
    if (index == currentProgram)
        return;

    currentProgram = index;
    // The preset at this position of the preset library is loaded here.
}

const juce::String PyxAudioProcessor::getProgramName (int)
{
    return "- INIT -";
}

//==============================================================================
void PyxAudioProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    if (sampleRate == lastSampleRate && maximumBlockSize <= lastBlockSize)
        return;

    lastSampleRate = sampleRate;
    lastBlockSize = maximumBlockSize;
    synth.setCurrentPlaybackSampleRate (sampleRate);
    synth.prepareBlockSize (maximumBlockSize);
}

void PyxAudioProcessor::releaseResources() {}

void PyxAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    midiLearn->processMidiControllers (midi);
}

void PyxAudioProcessor::writeExtraState (juce::XmlElement&) {}

void PyxAudioProcessor::readExtraState (const juce::XmlElement&) {}

//==============================================================================
void PyxAudioProcessor::parameterChanged (PluginParameter* parameter, double realValue, double)
{
    if (parameter == pitchWheel)
        synth.setPitchBendFromParameter ((float) realValue / 100.0f);
    else if (parameter == modWheel)
        synth.setModWheelFromParameter ((float) realValue / 127.0f);
}

void PyxAudioProcessor::markPresetModified()
{
    getPresetManager().setHasBeenModified (true);
}

void PyxAudioProcessor::presetChanged (PluginPresetManager*, const juce::File&) {}

void PyxAudioProcessor::hasBeenModifiedChanged (PluginPresetManager*, bool) {}

void PyxAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster*) {}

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
    manager.setCurrentPresetFile (factorySound.existsAsFile() ? factorySound : manager.getDefaultPresetFile());

    processor->loading = wasLoading;
    return processor;
}
