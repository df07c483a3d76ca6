#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class LFOGenerator;
class PyxGEnv;
class SamplerVoiceOsc;
class WavetableVoiceOsc;
struct SamplerZoneParameters;

// The part of a voice that the synthesiser's note handling drives beyond the
// framework's start and stop: moving a sounding voice to another note (mono
// and legato), continuing another voice's modulators (poly legato), re-arming
// sampler zones at the end of a mono line, handing finished tables to the
// voice's oscillators, and the flags both sides share.
// Every voice of the synthesiser derives from it. All of it but the table
// hand-over runs on the audio thread.
class PyxVoiceBase : public juce::SynthesiserVoice
{
public:
    // Moves the sounding voice to midiNote, gliding over glideMs (0 jumps);
    // with retrigger its envelopes and modulators start again.
    virtual void restartNote (int midiNote, bool retrigger, float glideMs, float velocity) = 0;

    // Makes this voice's six envelopes and three graphical envelopes continue
    // from the states of other's.
    virtual void takeOverModulatorStates (const PyxVoiceBase& other) = 0;

    // Marks every sampler zone player that still plays as re-armed.
    virtual void rearmActiveSamplerZones() = 0;

    // The voice's note was struck again (repeated-note treatment): it fades
    // out and ends.
    virtual void markRepeatedNote() { sameNoteMark = true; }

    // The voice's own state of main oscillator index 0..2, to which the
    // synthesiser hands tables the loader has finished (loader thread); null
    // for a voice without main oscillators.
    virtual WavetableVoiceOsc* getWavetableOsc (int index) noexcept
    {
        juce::ignoreUnused (index);
        return nullptr;
    }

    // The voice's player of sampler slot index 0..2, which the slot loaders
    // rebuild and to which the synthesiser hands finished sample tables; null
    // for a voice without sampler slots.
    virtual SamplerVoiceOsc* getSamplerOsc (int index) noexcept
    {
        juce::ignoreUnused (index);
        return nullptr;
    }

    // The voice's LFO and graphical envelope of index 0..2, whose run state
    // (use count, phase, position) the editor's displays read as atomics;
    // null for a voice without them.
    virtual const LFOGenerator* getLfo (int index) const noexcept
    {
        juce::ignoreUnused (index);
        return nullptr;
    }

    virtual const PyxGEnv* getGEnv (int index) const noexcept
    {
        juce::ignoreUnused (index);
        return nullptr;
    }

    // Registers the modulatable parameters of a sampler zone with the voice's
    // modulation matrix (each once), or removes every occurrence of them, so
    // that no route is left to a parameter about to be deleted. Message thread.
    virtual void addZoneDestinations (SamplerZoneParameters& zone) { juce::ignoreUnused (zone); }
    virtual void removeZoneDestinations (SamplerZoneParameters& zone) { juce::ignoreUnused (zone); }
    // Reconnects the matrix's routes after its destinations changed.
    virtual void reconnectModulation() {}

    // Grows the voice's work buffers to at least numSamples samples.
    virtual void ensureBufferSize (int numSamples) { juce::ignoreUnused (numSamples); }

    bool releaseRequested = false; // a note-off with tail-off arrived
    bool sameNoteMark = false;     // its note was struck again: fade out and end
    bool fadeInPending = false;    // fade in rather than start with a click
};
