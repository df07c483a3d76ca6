#pragma once

#include <functional>

#include "core/dsp/BlockRamp.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"

#include <array>

// A biquad in transposed direct form II: coefficients normalised so that
// a0 = 1, and the two state values.
struct EqBiquad
{
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    float processSample (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

// One band's filter on one channel, guarded by a spin lock against the
// rack's prepare, which clears the state.
struct EqCoefficientRecord
{
    juce::SpinLock lock;
    EqBiquad biquad;
    bool ready = false; // set once coefficients have been stored
};

// The master equaliser: four biquad bands in series on the rack's output (a
// low shelf, two peaks, a high shelf), each with Q, frequency, gain and bypass.
// Q, frequency and gain glide over 256 samples and may be modulated; a gliding
// or modulated band recomputes its coefficients every sample. The equaliser
// page draws the response from the parameters and edits the bands through the
// setters. Part of the rack, which registers the parameters with the host.
class EqualiserState
{
public:
    static constexpr int numBands = 4;
    static constexpr int rampLength = 256;
    static constexpr float highestFrequencyRatio = 0.49f; // of the sample rate, while processing

    // Creates the 16 parameters band by band (Q, Freq, Gain, Bypass) and
    // registers each with the processor.
    explicit EqualiserState (juce::AudioProcessor& processor);

    // Stores the rate and clears every band's filter state.
    void prepareToPlay (double sampleRate);

    // Filters channels 0 and 1 of the first numSamples samples; audio thread.
    void processEqualiser (juce::AudioBuffer<float>& buffer, int numSamples) noexcept;

    // Advances the band's ramps by one step, adds its modulation at the
    // sample and stores the coefficients for both channels.
    void updateEqBandCoefficients (int band, int sampleIndex) noexcept;

    // The total response in dB of the bands that are not bypassed, from the
    // parameters' current values; message thread.
    float getEqMagnitudeAt (float frequency);
    void computeEqBandForDisplay (int band);

    // How an edit of the equaliser page reaches a parameter (a normalised
    // value): the page writes through its undo manager; without a writer the
    // value goes straight to the parameter and the host.
    using ParameterWrite = std::function<void (PluginParameter&, float normalised)>;

    // The equaliser page's edits: a linear gain, a frequency in Hz, a Q.
    void setEqBandGainFromUi (int band, double gain, const ParameterWrite& write = {});
    void setEqBandFrequencyFromUi (int band, double frequency, const ParameterWrite& write = {});
    void setEqBandQFromUi (int band, double q, const ParameterWrite& write = {});

    struct Coefficients
    {
        float b0, b1, b2, a1, a2;
    };

    // The biquad of the band (0 low shelf, 1 and 2 peaks, 3 high shelf) at
    // frequency f, quality q and linear gain g. A gain of 0 or less is taken
    // as -100 dB, so the filter stays defined.
    static Coefficients computeCoefficients (int band, double f, double q, double g, double sampleRate) noexcept;

    std::array<FloatParameterMod*, numBands> q {}, frequency {}, gain {};
    std::array<BoolParameter*, numBands> bypass {};

    std::array<BlockRamp, numBands> qRamps, frequencyRamps, gainRamps;
    std::array<bool, numBands> bypassCopies {};
    std::array<std::array<EqCoefficientRecord, 2>, numBands> records;
    std::array<Coefficients, numBands> displayCoefficients {};

    float sampleRate = 0.0f;

private:
    bool isGlidingOrModulated (int band) const noexcept;
    void processBandPerSample (int band, float* left, float* right, int numSamples) noexcept;
    void processBandBlock (int band, float* left, float* right, int numSamples) noexcept;
    static void setReal (PluginParameter& parameter, float real, const ParameterWrite& write);
    float rate() const noexcept;
};
