#pragma once

#include "effects/rack/algorithms/Effects.h"
#include "effects/rack/algorithms/ModulationMath.h"

#include <array>
#include <vector>

// The ensemble: ten voices, five on the left input and five on the right.
// Each voice is a long plain pre-delay followed by a short delay line swept
// by its own triangle LFO, with feedback around the short line. Within a
// side the voices differ in pre-delay and LFO rate by fixed powers of ten
// scaled by the two Variations rows; the second also pans them across the
// image. A changed pre-delay crossfades from the old to the new read
// position over the next call.
//
// The voices of a side read one shared pre-delay line, since they all write
// the same input into it. The lines (4 MiB) are allocated when the algorithm
// is built, never while it processes. Owned by the ensemble module.
class EffectDecaMod : public Effects
{
public:
    enum Row
    {
        minDelayRow, amountRow, rateRow, feedbackRow, rateVariationRow, delayVariationRow, preDelayRow, dryWetRow
    };

    static constexpr int numVoices = 10;
    static constexpr int voicesPerSide = 5;
    static constexpr int preDelaySize = 1 << 19;
    static constexpr int shortLineSize = 4096;

    EffectDecaMod();

    void reset() override;

    // The LFO rate of voice 0 .. 9 in Hz and its place in the image (0 left
    // .. 1 right), as of the last coefficient update.
    float getVoiceRate (int voice) const noexcept { return voices[(size_t) voice].rate; }
    float getVoicePan (int voice) const noexcept { return voices[(size_t) voice].pan; }

protected:
    void updateCoefficients() override;
    void renderStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept override;
    void renderMono (float* samples, int numSamples, const Position& position) noexcept override;

private:
    void renderChannels (float* left, const float* rightInput, float* right, int numSamples) noexcept;

private:
    struct Voice
    {
        int length = 0;        // pre-delay in samples
        int current = 0;       // read index of the pre-delay line
        int next = 0;          // the read index to cross to over the call
        float rate = 1.0f, phase = 0.0f, smoother = 0.0f, pan = 0.0f;
        float increment = 0.0f;
        std::array<float, shortLineSize> shortLine {};
    };

    void updatePreDelays() noexcept;

    // From the rows
    float feedback = 0.0f, minDelay = 0.0f, maxDelay = 0.0f;
    pyx::fx::MixGains mix { 1.0f };
    pyx::fx::OnePoleLowPass smoothing;

    // Signal state
    std::vector<float> preDelayLines; // left, then right
    std::vector<Voice> voices;
    int preDelayWrite = 0, shortWrite = shortLineSize - 1;
    juce::Random random;
};
