#pragma once

#include "engine/oscillators/PyxOscData.h"
#include "engine/tables/PyxWavetable.h"

// The block data of one main (wavetable) oscillator: the common oscillator
// data, the oscillator's current tables and its own per-sample values.
class PyxWavetableOscData : public PyxOscData
{
public:
    // Hears of table changes, with the data's lock held, on the thread that
    // replaced the table.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void wavetableChanged (PyxWavetableOscData& data, juce::ReferenceCountedObjectPtr<PyxWavetable>& table) = 0;
        virtual void subTableChanged (PyxWavetableOscData& data, juce::ReferenceCountedObjectPtr<PyxWavetable>& table) = 0;
    };

    // The common buffers are always prepared with clearing; the own ones as
    // clear says.
    void prepare (int numSamples, bool clear) override;

    juce::Array<Listener*> listeners; // not owned
    juce::CriticalSection lock;       // guards the two table references

    PyxWavetable::Ptr wavetable; // the oscillator's current table, null at first
    PyxWavetable::Ptr subTable;  // its current sub-oscillator table, null at first

    juce::AudioBuffer<float> morph { 1, 0 };
    juce::AudioBuffer<float> phase { 1, 0 }; // zero without a wavetable or with a 3D one
    juce::AudioBuffer<float> pulseWidth { 1, 0 };
    juce::AudioBuffer<float> sync { 1, 0 };
    juce::AudioBuffer<float> detune { 1, 0 };
    juce::AudioBuffer<float> shape { 1, 0 };
    juce::AudioBuffer<float> subLevel { 1, 0 };
    juce::AudioBuffer<float> width { 1, 0 };
    juce::AudioBuffer<float> fmAmount { 1, 0 };
    juce::AudioBuffer<float> fmWork { 1, 0 }; // scratch of the voice render

    float morphVelocity = 0.0f;
    int32_t numVoices = 1; // unison voices
};
