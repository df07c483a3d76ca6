#pragma once

#include "effects/rack/algorithms/ParameterHandling.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

// The base of every effect algorithm: a parameter table, the sample rate and
// the processing calls. An algorithm knows nothing of plug-in parameters,
// slots or editors; the module that owns it (by value) sets real values into
// its rows, calls setSampleRate when it is prepared and processStereo for each
// block or sample. Coefficients are recomputed lazily: a row or sample-rate
// change marks them, and the next processing call updates them first.
//
// Nothing is processed before the first setSampleRate. Not thread-safe: the
// slot's lock keeps one thread at a time on it.
class Effects : public ParameterHandling
{
public:
    using Position = juce::AudioPlayHead::CurrentPositionInfo;

    // What the algorithm calls itself; read by nothing in the signal path.
    struct Description
    {
        juce::String name, category, identifier;
        int categoryNumber = 0;
        juce::int64 creationTime = 0; // milliseconds since 1970
    };

    // Takes the normalised values of all sixteen rows at once and readies the
    // algorithm.
    virtual void setParameters (const std::array<double, maxRows>& normalised);

    // Stores the rate, clears the signal state and readies the algorithm.
    virtual void setSampleRate (double newSampleRate);

    // Clears the signal state (delay lines, filter states, LFO phases).
    virtual void reset() = 0;

    // Processes two channels in place; with rightFromLeft the right input is
    // taken from the left channel. position carries the host's tempo and song
    // position for the algorithms that follow them.
    void processStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept;

    // Processes one channel in place.
    void process (float* samples, int numSamples, const Position& position) noexcept;

    // Reserved; always 0.
    virtual int reservedQuery() const { return 0; }

    bool isReady() const noexcept { return ready; }
    double getSampleRate() const noexcept { return sampleRate; }

    Description description;

protected:
    // Derives the coefficients from the rows and the sample rate.
    virtual void updateCoefficients() = 0;

    // The per-sample loop, reached only once the algorithm is ready and its
    // coefficients are current, with at least one sample.
    virtual void renderStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept = 0;
    virtual void renderMono (float* samples, int numSamples, const Position& position) noexcept = 0;

    // A local-midnight date as the creation time of a description.
    static juce::int64 midnightOf (int year, int month, int day);

private:
    bool startProcessing (int numSamples) noexcept;

    bool ready = false;
};
