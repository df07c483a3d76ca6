// Once per block the processor turns the current parameter values into the
// smoothed block buffers that every voice reads, and copies the play-mode
// switches into the synth.

#include "core/PyxAudioProcessor.h"
#include "core/dsp/VectorOps.h"
#include "samples/patches/ZoneParameterValues.h"

#include <utility>

namespace
{
// A level in dB as a linear gain; at the floor and below, silence.
float gainFromDecibels (float decibels, float silenceAtOrBelow)
{
    return decibels > silenceAtOrBelow ? std::pow (10.0f, decibels / 20.0f) : 0.0f;
}

constexpr float mixerSilenceDb = -61.0f;
constexpr float filterGainSilenceDb = -100.0f;

// A ramp's length, or 0 (a jump to the value) without glide.
int32_t glideLength (bool glide, int32_t samples)
{
    return glide ? samples : 0;
}

void renderRamp (BlockRamp& ramp, float value, int32_t length, juce::AudioBuffer<float>& destination, int numSamples)
{
    ramp.set (value, length);
    ramp.render (destination.getWritePointer (0), numSamples);
}
} // namespace

void PyxAudioProcessor::updateBlockBuffers (int numSamples)
{
    if (outputGainBuffer.getNumSamples() >= numSamples)
        return;

    outputGainBuffer.setSize (outputGainBuffer.getNumChannels(), numSamples, false, false, true);

    for (auto& data : synth.oscData)
        data.prepare (numSamples, true);

    for (auto& slot : synth.samplerSlots)
        for (auto* zone : slot.zones)
            zone->prepare (numSamples, true);

    for (auto& slot : synth.filterSlots)
        slot.ensureSize (numSamples);
}

// The first block after a sound was loaded starts the ramps of the voices'
// block data at the loaded values: nothing glides over from the sound before.
// The output gain glides as ever (a new instance fades in; it never lifts the
// output above unity).
void PyxAudioProcessor::updateBlockRamps (int numSamples)
{
    const auto glide = ! jumpRampsOnNextBlock.exchange (false);
    updateAudibility();

    for (int i = 0; i < numMainOscillators; ++i)
        updateMainOscRamps (i, numSamples, glide);

    for (int i = 0; i < numSamplerSlots; ++i)
        updateSamplerOscRamps (i, numSamples, glide);

    for (int i = 0; i < numFilters; ++i)
        updateFilterSlotRamps (i, numSamples, glide);

    updateVoiceModes();
    outputGain.set (gainFromDecibels (outGain->getRealValue(), mixerSilenceDb));
}

// A source sounds when it is soloed, or when nothing is soloed and it is not muted.
void PyxAudioProcessor::updateAudibility()
{
    std::array<const MixerChannelParameters*, pyx::layout::soundSources> channels {};

    for (int i = 0; i < numMainOscillators; ++i)
        channels[(size_t) i] = &mainOscParameters[(size_t) i].mixer;

    for (int i = 0; i < numSamplerSlots; ++i)
        channels[(size_t) (numMainOscillators + i)] = &samplerOscData[(size_t) i].firstZone.mixer;

    const auto anySolo = std::any_of (channels.begin(), channels.end(),
                                      [] (const auto* channel) { return channel->solo->isOn(); });

    for (size_t i = 0; i < channels.size(); ++i)
        audible[i] = anySolo ? channels[i]->solo->isOn() : ! channels[i]->mute->isOn();
}

void PyxAudioProcessor::updateMainOscRamps (int oscIndex, int numSamples, bool glide)
{
    auto& parameters = mainOscParameters[(size_t) oscIndex];
    auto& ramps = mainOscRamps[(size_t) oscIndex];
    auto& data = synth.oscData[(size_t) oscIndex];

    updateMixerChannelRamps (oscIndex, data, parameters.mixer, parameters.mixerRamps, parameters.mixer, numSamples, glide);
    data.numVoices = parameters.numVoices->getIntegerValue();

    const auto slow = glideLength (glide, 2048), fast = glideLength (glide, 256);
    renderRamp (ramps.morph, parameters.morph->getValue(), slow, data.morph, numSamples);
    renderRamp (ramps.phase, parameters.phase->getValue(), slow, data.phase, numSamples);
    renderRamp (ramps.pulseWidth, parameters.pulseWidth->getValue(), slow, data.pulseWidth, numSamples);
    renderRamp (ramps.sync, parameters.sync->getValue(), slow, data.sync, numSamples);
    renderRamp (ramps.detune, parameters.detune->getValue(), fast, data.detune, numSamples);
    renderRamp (ramps.shape, parameters.shape->getValue(), fast, data.shape, numSamples);
    renderRamp (ramps.sub, parameters.sub->getValue(), fast, data.subLevel, numSamples);
    renderRamp (ramps.width, parameters.width->getValue(), fast, data.width, numSamples);
    renderRamp (ramps.fmAmount, parameters.FMamount->getValue(), slow, data.fmAmount, numSamples);

    data.morphVelocity = parameters.morphVelocity->getRealValue() / 100.0f;
    data.retrigger = parameters.mixer.retrig->isOn();
}

// Every zone of the slot whose parameters exist: zone z > 0 reads its own
// record, z - 1 of the added ones, and writes the slot's zone z (zone 0's
// when the slot has fewer zones).
void PyxAudioProcessor::updateSamplerOscRamps (int slotIndex, int numSamples, bool glide)
{
    auto& parameters = samplerOscData[(size_t) slotIndex];
    auto& slot = synth.samplerSlots[(size_t) slotIndex];
    const auto numRecords = juce::jmax (1, (int) parameters.addedZones.size());

    for (int z = 0; z < numRecords; ++z)
    {
        auto* zone = z == 0 ? &parameters.firstZone : parameters.findZoneRecord (z);
        auto* data = slot.zones[z] != nullptr ? slot.zones[z] : slot.zones.getFirst();

        if (zone == nullptr || data == nullptr || (z > 0 && ! zone->zoneReady)
            || data->gain.getNumSamples() < numSamples || data->hiPassCutoff.getNumSamples() < numSamples)
            continue;

        // A new zone's ramps start at its values, not on the way up from 0.
        const auto ramp = glideLength (std::exchange (zone->rampsPrimed, true) && glide, 256);
        updateMixerChannelRamps (numMainOscillators + slotIndex, *data, zone->mixer, zone->mixerRamps,
                                 parameters.firstZone.mixer, numSamples, ramp > 0);
        renderRamp (zone->hiPassRamp, zone->hiPass->getRealValue(), ramp, data->hiPassCutoff, numSamples);
        renderRamp (zone->startRamp, zone->start->getValue(), ramp, data->start, numSamples);
        renderRamp (zone->endRamp, zone->end->getValue(), ramp, data->end, numSamples);
        renderRamp (zone->loopStartRamp, zone->loopStart->getValue(), ramp, data->loopStart, numSamples);
        renderRamp (zone->xFadeRamp, zone->xFade->getValue(), ramp, data->crossfade, numSamples);

        data->reverse = zone->reverse->isOn();
        data->retrigger = zone->mixer.retrig->isOn();
        data->loop = zone->loop->isOn();
        data->lowKey = plainZoneNumber (zone->lowKey, 0);
        data->highKey = plainZoneNumber (zone->highKey, 127);
        data->lowVelocity = plainZoneNumber (zone->lowVel, 0);
        data->highVelocity = plainZoneNumber (zone->highVel, 127);
        data->rootKey = plainZoneNumber (zone->rootKey, 60);
    }
}

// `zone` is the channel whose own values (multisample gain, tuning offsets,
// filter balance, tracking) apply; `source` the oscillator's or slot's channel.
void PyxAudioProcessor::updateMixerChannelRamps (int sourceIndex, PyxOscData& data, MixerChannelParameters& zone,
                                                 MixerChannelRamps& ramps, const MixerChannelParameters& source,
                                                 int numSamples, bool glide)
{
    const auto length = [glide] (int32_t samples) { return glideLength (glide, samples); };

    const auto isAudible = sourceIndex >= 0 && sourceIndex < (int) audible.size() && audible[(size_t) sourceIndex];
    data.active = isAudible;

    const auto gain = isAudible ? gainFromDecibels (source.oscGain->getRealValue(), mixerSilenceDb)
                                      * gainFromDecibels (zone.MSGain->getRealValue(), mixerSilenceDb)
                                : 0.0f;
    renderRamp (ramps.gain, gain, length (2048), data.gain, numSamples);
    renderRamp (ramps.pan, source.pan->getValue(), length (4096), data.pan, numSamples);
    renderRamp (ramps.filterBalance, zone.filter->getValue(), length (256), data.filterRouting, numSamples);

    const auto cents = (source.octave->getIntegerValue() + zone.MSoctave->getIntegerValue()) * 1200
                     + (source.semi->getIntegerValue() + zone.MSsemi->getIntegerValue()) * 100
                     + source.fine->getIntegerValue() + zone.MSfine->getIntegerValue();
    renderRamp (ramps.pitch, std::pow (2.0f, (float) cents / 1200.0f), length (256), data.tuningRatio, numSamples);

    data.velocityAmount = zone.velocity->getRealValue() / 100.0f;
    data.keyTrackAmount = zone.keyTrack->getValue();
}

void PyxAudioProcessor::updateFilterSlotRamps (int slotIndex, int numSamples, bool glide)
{
    auto& parameters = filterParameters[(size_t) slotIndex];
    auto& slot = synth.filterSlots[(size_t) slotIndex];
    auto& ramps = filterSlotRamps[(size_t) slotIndex];

    slot.filterType = juce::jlimit (0, filterTypeNames.size() - 1, parameters.type->getIntegerValue());

    if (slot.filterType == 0)
        return;

    const auto length = glideLength (glide, 2048);
    renderRamp (ramps.cutoff, FilterMasterFreq->getValue() + parameters.freq->getValue(), length, slot.cutoff, numSamples);
    renderRamp (ramps.resonance, FilterMasterRes->getValue() + parameters.res->getValue(), length, slot.resonance, numSamples);
    renderRamp (ramps.envelopeAmount, 2.0f * parameters.env->getValue() - 1.0f, length, slot.envelopeAmount, numSamples);
    renderRamp (ramps.gain, gainFromDecibels (parameters.prePostGain->getRealValue(), filterGainSilenceDb), length,
                slot.gain, numSamples);
}

// Fewer voices or mono release what sounds, letting it tail off.
void PyxAudioProcessor::updateVoiceModes()
{
    synth.legato = legato->isOn();
    synth.slide = slide->isOn();
    synth.portamentoMs = portamento->getRealValue();

    const auto polyphony = juce::jlimit (1, PyxSynth::maxVoices, poly->getIntegerValue());

    if (polyphony != synth.polyphony)
    {
        if (polyphony < synth.polyphony)
            synth.allNotesOff (0, true);

        synth.polyphony = polyphony;
    }

    const auto monoOn = mono->isOn();

    if (monoOn != synth.mono)
    {
        if (monoOn)
            synth.allNotesOff (0, true);

        synth.mono = monoOn;
    }
}

void PyxAudioProcessor::applyOutputGain (juce::AudioBuffer<float>& buffer, int numSamples)
{
    const auto ramping = outputGain.isRamping();

    if (ramping)
        outputGain.render (outputGainBuffer.getWritePointer (0), numSamples);

    for (int channel = buffer.getNumChannels(); --channel >= 0;)
    {
        if (ramping)
            pyx::vec::multiply (buffer.getWritePointer (channel), outputGainBuffer.getReadPointer (0), numSamples);
        else
            pyx::vec::scale (buffer.getWritePointer (channel), outputGain.target, numSamples);
    }
}
