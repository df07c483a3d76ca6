/*
 * Wires a real processor's parameters into a voice context and runs voices on it without the
 * processor's own block rendering. The test voice replaces the main oscillators with a constant
 * that encodes the sounding note, and logs what the voice had ready at each oscillator call. A
 * test builds the rig, sets parameters, adds voices, starts notes and then calls render(). The
 * context holds pointers into the rig's other members, so they must outlive the voices; the
 * synthesiser is declared last and is destroyed first.
 */
#include "support/VoiceTestRig.h"

#include "support/SamplerZones.h"

namespace pyx::test
{
SignalTestVoice::SignalTestVoice (const PyxVoiceContext& context, PyxSynth& owner, juce::PropertySet& settings)
    : PyxVoice (context, owner, settings)
{
    calls.reserve (1024);
}

void SignalTestVoice::startNote (int midiNote, float velocity, juce::SynthesiserSound* sound, int pitchWheel)
{
    PyxVoice::startNote (midiNote, velocity, sound, pitchWheel);

    // Checked after the base call, which may have chosen to fade the old note first. Until that
    // fade is over the level must go on telling the old note.
    if (canPlaySound (sound) && ! fadeBeforeStart)
        soundingNote = midiNote;
}

void SignalTestVoice::restartNote (int midiNote, bool retrigger, float glideMs, float velocity)
{
    PyxVoice::restartNote (midiNote, retrigger, glideMs, velocity);

    // A pending restart has not reached the oscillators yet, so the old note's level stays.
    if (! restartPending)
        soundingNote = midiNote;
}

void SignalTestVoice::renderMainOscillator (int index, int startSample, int numSamples)
{
    // Stops at the reserved capacity, so recording never reallocates while rendering; later calls
    // are dropped.
    if (recordCalls && calls.size() < calls.capacity())
        calls.push_back ({ index, startSample, pitchCoarseAll->modulationBuffer.getSample (0, startSample),
                           secondStartPassPending,
                           filterInputs[0].hasBeenCleared() && filterInputs[1].hasBeenCleared(),
                           envelopes[ampEnv]->getBlock().getSample (0, 0) });

    // The other oscillators are recorded but add no signal, which leaves the level readable as a
    // note.
    if (index != 0)
        return;

    // Note 60 gives 0.6, note 72 gives 0.72. Before any note, soundingNote is -1 and the level
    // -0.01.
    const auto level = levelOf (soundingNote);

    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (filterInputs[0].getWritePointer (channel), level, numSamples);
}

//==============================================================================
VoiceTestRig::VoiceTestRig (double sampleRate, int size)
    : blockSize (size)
{
    for (size_t k = 0; k < curves.size(); ++k)
        curves[k] = std::make_unique<PyxGEnv> ("G-Env " + juce::String ((int) k + 1));

    host.resetToDefault();
    host.bpm = 120.0;
    host.timeSigNumerator = 4;
    host.timeSigDenominator = 4;

    context.processor = &processor;

    for (size_t k = 0; k < 3; ++k)
    {
        context.mainOscillators[k] = &processor.mainOscParameters[k];
        context.samplerSlots[k] = &processor.samplerOscData[k];
        context.lfos[k] = &processor.lfoParameters[k];
        context.gEnvParameters[k] = &processor.gEnvParameters[k];
        context.gEnvs[k] = curves[k].get();
    }

    for (size_t s = 0; s < 2; ++s)
        context.filters[s] = &processor.filterParameters[s];

    // useFlatEnvelopes() walks this same list, so it reaches all six envelopes.
    context.envelopes = { &processor.ampEnvParameters, &processor.filterEnvParameters,
                          &processor.modEnvParameters[0], &processor.modEnvParameters[1],
                          &processor.modEnvParameters[2], &processor.modEnvParameters[3] };
    context.envDrift = processor.EnvDrift;
    context.keytrackCenter = processor.keytrackCenter;
    context.filtersParallel = processor.filtersParallel;
    context.filterMasterFreq = processor.FilterMasterFreq;
    context.filterMasterRes = processor.FilterMasterRes;
    context.hostPosition = &host;
    context.oscillatorMeters = processor.oscillatorMeters.data();

    // Rate and block size are set before any voice is added, as addVoice() sizes voices for the
    // same block.
    synth.setCurrentPlaybackSampleRate (sampleRate);
    synth.prepareBlockSize (blockSize);
}

void VoiceTestRig::setReal (PluginParameter& parameter, float value)
{
    parameter.setValue (parameter.realToNormalised (value));
}

void VoiceTestRig::useFlatEnvelopes()
{
    setReal (*processor.EnvDrift, 0.0f);

    for (auto* record : context.envelopes)
    {
        setReal (*record->style, PyxADSR::pyx2);
        setReal (*record->attack, 0.0f);
        setReal (*record->decay, 0.0f);
        setReal (*record->sustain, 100.0f);
        // Uses the parameter's own minimum rather than assuming that its range reaches zero.
        setReal (*record->release, record->release->getMinimum());
        setReal (*record->velocity, 0.0f);
    }
}

PyxSamplerOscData& VoiceTestRig::giveSamplerZone (int slot, const PyxSamplerTable::Ptr& table, bool loop)
{
    auto& zone = *synth.samplerSlots[(size_t) slot].zones.getFirst();
    // The swap works on a local copy of the pointer, so the caller's table stays as it was.
    auto swapped = table;
    zone.swapTable (swapped);
    fillZoneAtRest (zone, blockSize, loop);

    // No block start runs here to render the pitch wheel's ratio.
    auto& wheel = synth.pitchRatioBuffer;
    // A ratio of 1 means an untouched wheel, so the zone plays at its own pitch.
    juce::FloatVectorOperations::fill (wheel.getWritePointer (0), 1.0f, wheel.getNumSamples());
    return zone;
}

juce::AudioBuffer<float> VoiceTestRig::render (PyxVoice& voice, int numSamples, int startSample)
{
    // The buffer includes the part before startSample, so indices match the voice's: start 64 with
    // 128 samples gives 192, of which the first 64 should stay silent.
    juce::AudioBuffer<float> output (2, startSample + numSamples);
    output.clear();
    voice.renderNextBlock (output, startSample, numSamples);
    return output;
}
} // namespace pyx::test
