#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class WavetableVoiceOsc;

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

    bool releaseRequested = false; // a note-off with tail-off arrived
    bool sameNoteMark = false;     // its note was struck again: fade out and end
    bool fadeInPending = false;    // fade in rather than start with a click
};
