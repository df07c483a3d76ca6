// What a sound holds beyond its parameter values: the layout it asks for, the
// graphical envelopes' nodes, the macro names, the two matrix trees, the
// effect rack's slots, the chord memory and a CPU estimate, written beside the
// parameter values and read before them.

#include "core/PyxAudioProcessor.h"

#include "core/plugin/Folders.h"
#include "core/plugin/XmlLookup.h"

namespace
{
// The files of an oscillator list joined with ';', each relative to the
// shared data folder when it lies inside it and by its full path otherwise,
// so that reading never climbs out of the data folder; an empty entry stays
// empty.
juce::String relativeToSharedData (const juce::StringArray& files)
{
    const auto dataFolder = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
    juce::StringArray relative;

    for (const auto& file : files)
    {
        const juce::File f (file);
        relative.add (file.isEmpty() ? juce::String() : f.isAChildOf (dataFolder) ? f.getRelativePathFrom (dataFolder)
                                                                                  : f.getFullPathName());
    }

    return relative.joinIntoString (";");
}

juce::StringArray splitFileList (const juce::String& list)
{
    if (list.isEmpty())
        return {};

    return juce::StringArray::fromTokens (list, ";", {});
}

juce::String gEnvTag (int index) { return "GEnv" + juce::String (index); }
juce::String multisampleTag (int slot) { return "multisamplerOsc_" + juce::String (slot); }

juce::File sharedDataFolder()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
}
juce::String macroNameKey (int index) { return "customMacroName" + juce::String (index + 1); }

bool isPatchEntry (const juce::String& samplerFile) { return samplerFile.endsWithIgnoreCase (".MSPr"); }
} // namespace

void PyxAudioProcessor::writeExtraState (juce::XmlElement& root)
{
    root.setAttribute ("layout", getSkinState().presetLayout);
    auto& parameters = findParameterValues (root);

    parameters.setAttribute ("mainOscsFiles", relativeToSharedData (synth.mainOscFiles));
    parameters.setAttribute ("samplerOscsFiles", relativeToSharedData (synth.getSamplerOscFiles()));
    parameters.setAttribute ("subOscsFiles", relativeToSharedData (synth.getSubOscFiles()));

    for (int i = 0; i < graphicalEnvelopes.size(); ++i)
        root.addChildElement (graphicalEnvelopes[i]->createXml (gEnvTag (i)).release());

    for (int i = 0; i < numMacros; ++i)
        parameters.setAttribute (macroNameKey (i), macroManager.getCustomMacroName (i));

    for (auto* matrixTree : { synth.macroMatrixTree.get(), synth.modMatrixTree.get() })
        if (matrixTree->tree.isValid())
            root.addChildElement (matrixTree->tree.createXml().release());

    arp->saveState (root);
    rack->writeState (parameters);
    qord->saveState (*root.createNewChildElement ("qord"));
    parameters.setAttribute ("cpu", estimateCpuLoad());

    // Every slot that plays (or is still decoding) a sample keeps its zones
    // beside its file entry: a one-zone patch comes back with its keys, a
    // single sample with the keys and values the user gave it. A patch entry
    // keeps its patch even when none of its zones loaded, so that the entry
    // itself comes back.
    for (int s = 0; s < numSamplerSlots; ++s)
        if (const auto patch = synth.getMultiSamplePatch (s); ! patch.zones.empty() || isPatchEntry (synth.getSamplerOscFile (s)))
            root.createNewChildElement (multisampleTag (s))
                ->addChildElement (writeMultiSamplePatch (patch, sharedDataFolder()).release());
}

void PyxAudioProcessor::readExtraState (const juce::XmlElement& root)
{
    synth.allNotesOff (0, false);
    const auto& parameters = findParameterValues (root);

    const auto layout = root.getStringAttribute ("layout");

    if (layout.isEmpty())
    {
        const juce::ScopedLock sl (skinLock);
        presetSkinActive = false;
    }

    setSkinLayout (layout);
    setTheme (getSkinState().theme);
    keepOwnLayout (layout);

    const auto mainFiles = splitFileList (parameters.getStringAttribute ("mainOscsFiles"));
    for (int i = 0; i < juce::jmin (mainFiles.size(), numMainOscillators); ++i)
        synth.setWavetable (i, mainFiles[i]);

    readSamplerFiles (root, parameters);

    for (int i = 0; i < graphicalEnvelopes.size(); ++i)
        if (const auto* element = findChildIgnoringCase (root, gEnvTag (i)))
            graphicalEnvelopes[i]->restoreFromXml (*element);

    synth.macroMatrixTree->restoreState (root);
    synth.modMatrixTree->restoreState (root);

    savedArpPresetLock = arp->locked;
    savedArpOn = ArpOnOff->isOn();
    arp->readPresetPath (root);
    arp->presetChangeBroadcaster.sendChangeMessage();
    arp->loadState (root, false);

    rack->readState (parameters);

    savedQordPresetLock = qord->locked;
    savedQordOn = QordActive->isOn();

    if (const auto* chordMemory = findChildIgnoringCase (root, "qord"))
        qord->loadState (*chordMemory);

    pitchBendLockOn = settings.getBoolValue ("pitchBendLock", false);
    savedBendRange = bendRange->getIntegerValue();

    for (int i = 0; i < numMacros; ++i)
        macroManager.setCustomMacroName (i, parameters.getStringAttribute (macroNameKey (i)));

    // A route to an added zone's parameter connects once the zone registers it.
    for (int s = 0; s < numSamplerSlots; ++s)
        if (const auto* element = findChildIgnoringCase (root, multisampleTag (s)))
            if (const auto* patchElement = findChildIgnoringCase (*element, "PYXv2MultiSamplePatch"))
            {
                auto patch = readMultiSamplePatch (patchElement, sharedDataFolder());
                synth.loadMultiSampleIntoSlot (patch, s, {}, true);
            }
}

// A patch file entry loads only with the patch the sound embeds (read later),
// "." is no file, and slots beyond the list are left without one. A single
// sample keeps the window and loop the sound stores, not its file's loop points.
void PyxAudioProcessor::readSamplerFiles (const juce::XmlElement& root, const juce::XmlElement& parameters)
{
    auto files = splitFileList (parameters.getStringAttribute ("samplerOscsFiles"));

    for (int i = 0; i < juce::jmin (files.size(), numSamplerSlots); ++i)
        if (files[i] == "." || (isPatchEntry (files[i]) && findChildIgnoringCase (root, multisampleTag (i)) == nullptr))
            files.set (i, {});

    for (int i = 0; i < numSamplerSlots; ++i)
        synth.loadSamplerFile (i, files[i], PyxSynth::FileLoopPoints::keepStored); // empty beyond the list
}

// Older sounds kept the oscillators' FM routing in switches of their own.
// They are applied after the parameter values, which would otherwise return
// the FM source and amount to their defaults (older sounds lack them). Each
// sub then takes the table its "Sub Wave" choice names, here on the reading
// thread and whether the read changed the choice or not: the stored
// "subOscsFiles" may name another table, and nothing handed to the message
// thread lands after the read. The effects are prepared last, on the values
// just read.
void PyxAudioProcessor::readState (const juce::XmlElement& root)
{
    const ScopedProcessingSuspension suspension (*this);
    const auto wasLoading = loading.exchange (true);

    PluginProcessor::readState (root);
    readLegacyFmKeys (root, findParameterValues (root));
    applySubWaves ((1u << numMainOscillators) - 1);

    // Every effect starts the sound afresh: nothing of the previous sound
    // rings on in its lines and tanks, and its gains start at the new values.
    // So do the voices' block ramps, from the next block on.
    if (lastBlockSize > 0)
        rack->prepareToPlay (lastSampleRate, lastBlockSize);

    jumpRampsOnNextBlock = true;
    loading = wasLoading;
}

void PyxAudioProcessor::readLegacyFmKeys (const juce::XmlElement& root, const juce::XmlElement& parameters)
{
    auto& osc1 = mainOscParameters[0];
    auto& osc2 = mainOscParameters[1];

    const auto setAmount = [&parameters, this] (FloatParameterMod& amount, const char* key)
    {
        amount.setValueNotifyingHost (amount.normalisedForStoredValue (parameters.getDoubleAttribute (key)));
    };

    if (parameters.getBoolAttribute ("FM12"))
    {
        setRealNotifyingHost (*osc1.FMsource, 0.0);
        setAmount (*osc1.FMamount, "FMOsc1");
    }
    else if (parameters.getBoolAttribute ("FM13"))
    {
        setRealNotifyingHost (*osc1.FMsource, 1.0);
        setAmount (*osc1.FMamount, "FMOsc2");
    }

    if (root.getBoolAttribute ("FM23"))
    {
        setRealNotifyingHost (*osc2.FMsource, 1.0);
        setAmount (*osc2.FMamount, "FMOsc2");
    }
}

// Weighted count of what the sound runs: unison voices, filters with and
// without drive, the equaliser; 0..100.
int PyxAudioProcessor::estimateCpuLoad() const
{
    const auto weight = [this] (CpuWeight w) { return cpuWeights[(size_t) w]; };
    auto load = 0;

    for (const auto& osc : mainOscParameters)
        load += weight (CpuWeight::oscVoice) * osc.numVoices->getIntegerValue();

    for (const auto& filter : filterParameters)
        if (filter.type->getIntegerValue() != 0)
            load += weight (CpuWeight::filter) + (filter.drive->getValue() > 0.0f ? weight (CpuWeight::filterDrive) : 0);

    if (EqActive->isOn())
        load += weight (CpuWeight::eq);

    return juce::jlimit (0, 100, load);
}
