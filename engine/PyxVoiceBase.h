#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The part of a voice that the synthesiser's note handling drives beyond the
// framework's start and stop: moving a sounding voice to another note (mono
// and legato), continuing another voice's modulators (poly legato), re-arming
// sampler zones at the end of a mono line, and the flags both sides share.
// Every voice of the synthesiser derives from it. All of it runs on the audio
// thread.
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

    bool releaseRequested = false; // a note-off with tail-off arrived
    bool sameNoteMark = false;     // its note was struck again: fade out and end
    bool fadeInPending = false;    // fade in rather than start with a click
};
