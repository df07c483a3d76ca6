#pragma once

#include "engine/PyxWavetable.h"
#include "engine/VelocityGainRamp.h"

#include <array>

class PyxWavetableOscData;

// A voice's own state of one main oscillator: the tables it plays, the note
// it plays with its glide, and the velocity gain. The voice renders it inside
// its block. Every table change and every change of playback state takes the
// lock, which the render holds while it reads them.
class WavetableVoiceOsc
{
public:
    static constexpr int maxUnisonVoices = 9;

    // Takes over the table reference; reads the unison pans ("oscVoice" + n +
    // "pan", n = 1..9) from settings when it is given.
    WavetableVoiceOsc (PyxWavetable::Ptr&& table, juce::PropertySet* settings);

    // Takes the tables that differ from the ones held.
    void setTables (const PyxWavetable::Ptr& newTable, const PyxWavetable::Ptr& newSubTable);
    void setSampleRate (int blockSize, float newSampleRate);

    // A note start on a playable table: the render sets up frequency and
    // glide on its next block.
    void startNote (int newNote, const PyxWavetableOscData& data, bool shouldGlide, int fromNote,
                    int newGlideSamples, float newVelocity);
    // A mono retrigger or legato move to newNote.
    void updatePitch (const PyxWavetableOscData& data, int newNote, int newGlideSamples, bool reset);

    // Lets the main table go (an immediate note stop).
    void dropTable();

    // Holds a table with a cycle length above 0 and at least one frame.
    bool isPlayable() const;

    juce::CriticalSection lock;
    PyxWavetable::Ptr table, subTable;
    juce::PropertySet* settings = nullptr; // read once, at construction

    int note = 0, previousNote = 0;
    float velocity = 0.0f;
    bool glide = false;
    int glideSamples = 0;
    bool noteStart = false;

    float velocitySensitivity = 0.0f;     // -1..1
    VelocityGainRamp velocityGain;
    float morphVelocityAmount = 0.0f;     // added to the morph position of the start frame
    float morphVelocitySensitivity = 0.0f; // -1..1
    std::array<float, maxUnisonVoices> voicePans { 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.5f };
    float sampleRate = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableVoiceOsc)
};
