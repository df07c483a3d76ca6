/*
 * Holds the tables and note data of one voice's oscillator behind a lock. Tables are swapped or
 * dropped by reference, and startNote accepts a note only while the main table has content.
 */
#include "engine/WavetableVoiceOsc.h"

#include "engine/PyxWavetableOscData.h"

WavetableVoiceOsc::WavetableVoiceOsc (PyxWavetable::Ptr&& initialTable, juce::PropertySet* settingsToUse)
    : table (std::move (initialTable)), settings (settingsToUse)
{
    if (settings == nullptr)
        return;

    // Voice 0 reads the key "oscVoice1pan"; a missing key keeps the default pan.
    for (size_t i = 0; i < voicePans.size(); ++i)
    {
        const auto key = "oscVoice" + juce::String ((int) i + 1) + "pan";
        voicePans[i] = (float) settings->getDoubleValue (key, voicePans[i]);
    }
}

void WavetableVoiceOsc::setTables (const PyxWavetable::Ptr& newTable, const PyxWavetable::Ptr& newSubTable)
{
    // The old tables are let go after the lock.
    PyxWavetable::Ptr releasedTable, releasedSubTable;
    // Declared after the two pointers so that it is destroyed first; a table's last reference then
    // goes without the lock held.
    const juce::ScopedLock sl (lock);

    if (newTable != table)
    {
        releasedTable = table;
        table = newTable;
    }

    if (newSubTable != subTable)
    {
        releasedSubTable = subTable;
        subTable = newSubTable;
    }
}

void WavetableVoiceOsc::setSampleRate (int, float newSampleRate)
{
    const juce::ScopedLock sl (lock);
    sampleRate = newSampleRate;
}

void WavetableVoiceOsc::startNote (int newNote, const PyxWavetableOscData&, bool shouldGlide, int fromNote,
                                   int newGlideSamples, float newVelocity)
{
    const juce::ScopedLock sl (lock);

    // isPlayable takes the lock again, which works because a juce::CriticalSection is re-entrant.
    // On refusal the previous note's data stays.
    if (! isPlayable())
        return;

    noteStart = true;
    note = newNote;
    previousNote = fromNote;
    velocity = newVelocity;
    glide = shouldGlide;
    glideSamples = newGlideSamples;
}

void WavetableVoiceOsc::updatePitch (const PyxWavetableOscData&, int, int, bool) {}

void WavetableVoiceOsc::dropTable()
{
    PyxWavetable::Ptr released;
    const juce::ScopedLock sl (lock);
    // The move leaves table null, so isPlayable returns false from here on until setTables brings
    // a new one. The sub table is kept.
    released = std::move (table);
}

bool WavetableVoiceOsc::isPlayable() const
{
    const juce::ScopedLock sl (lock);
    return table != nullptr && table->getFrameSize() > 0 && table->getNumFrames() > 0;
}
