/*
 * Splits the driven signal into two parts 90 degrees apart and treats them as a rotating vector,
 * whose length is the envelope and whose cosine is the waveform at unit level. The length is
 * compressed by an arctangent and multiplied by a blend of the cosine and 1. The high-pass comes
 * before the drive and the feedback, the tone filter after the shaping. All states live on between
 * calls, and the all-pass states are flushed at the end of each call.
 */
#include "effects/rack/distortion/kinds/DistortionComplex.h"

#include "effects/rack/distortion/Arctangent.h"

namespace
{
// Squared coefficients of the eight-section polyphase all-pass pair whose
// outputs stay 90 degrees apart across the audio band.
constexpr float coefficientsA[] = { 0.4794009f, 0.8762185f, 0.9765975f, 0.9974992f };
// For the chain that takes the current value. The two sets are not interchangeable, since the
// other chain's extra sample of delay is part of the 90 degree relation.
constexpr float coefficientsB[] = { 0.1617585f, 0.7330289f, 0.9453496f, 0.9905992f };

// States this small are flushed to 0 after every call, so silence settles on
// exact zeros rather than denormals.
constexpr float flushLevel = 1.0e-8f;
} // namespace

DistortionComplex::DistortionComplex()
    : Distortion ({ Control { "HP", 0.0f, {} }, Control { "Tone", 0.5f, {} }, Control { "Complex", 0.0f, {} } })
{
    for (size_t c = 0; c < 2; ++c)
    {
        // The channels have equal coefficients but states of their own. The coefficients do not
        // depend on the sample rate, and reset leaves them alone, so setting them once is enough.
        for (size_t s = 0; s < (size_t) sectionsPerChain; ++s)
        {
            chainA[c][s].a = coefficientsA[s];
            chainB[c][s].a = coefficientsB[s];
        }
    }

    reset();
    coefficientsDirty = false;
}

juce::String DistortionComplex::getControlText (int control, float value) const
{
    return control == 0 ? highPassText (value) : percentText (value);
}

void DistortionComplex::reset() noexcept
{
    Distortion::reset();
    highPass.reset();
    tone.reset();

    for (auto* chains : { &chainA, &chainB })
        for (auto& chain : *chains)
            for (auto& section : chain)
                section.s1 = section.s2 = 0.0f;

    previousDriven = {};
}

void DistortionComplex::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    // HP 0 still cuts below 20 Hz; HP 0.5 puts the corner at 19980 * 0.125 + 20 = 2517.5 Hz.
    highPass.setHighPassControl (getControlValue (0), sampleRate);
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

float DistortionComplex::run (Chain& chain, float x) noexcept
{
    // The sections are in series: each one filters the output of the one before and updates its
    // own state in the caller's chain.
    for (auto& section : chain)
        x = section.process (x);

    return x;
}

void DistortionComplex::flushAllPassStates() noexcept
{
    const auto flush = [] (float& state) { if (std::abs (state) <= flushLevel) state = 0.0f; };

    for (auto* chains : { &chainA, &chainB })
        for (auto& chain : *chains)
            for (auto& section : chain)
            {
                flush (section.s1);
                flush (section.s2);
            }
}

// Covers both channels and both chains, and returns exactly 0 once every state has been flushed.
float DistortionComplex::largestAllPassState() const noexcept
{
    auto largest = 0.0f;

    for (auto* chains : { &chainA, &chainB })
        for (auto& chain : *chains)
            for (auto& section : chain)
                largest = std::max ({ largest, std::abs (section.s1), std::abs (section.s2) });

    return largest;
}

// Chain A runs one sample behind chain B: it takes the previous driven value.
template <size_t N>
void DistortionComplex::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto blend = in.control[2];
    const auto k = 2.0f * in.feedback;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> y;

        for (size_t c = 0; c < N; ++c)
        {
            const auto h = highPass.process (x[c], c);
            // Has to read previousDriven before it is overwritten below, or the chains would lose
            // their one-sample offset.
            const auto re = run (chainA[c], previousDriven[c]);
            const auto v = h * in.drive - k * delayed[c];
            previousDriven[c] = v;
            const auto im = run (chainB[c], v);

            // cos (atan2 (im, re)) without the angle; a zero vector has cosine 1.
            const auto r = std::sqrt (re * re + im * im);
            // The choice of 1 for a zero vector is not heard, since the compressed length is 0
            // there too.
            const auto cosine = r > 0.0f ? re / r : 1.0f;
            const auto compressed = pyx::fx::arctangent (r);
            // For re = 0.6 and im = 0.8 the length is 1, the cosine 0.6 and the arctangent about
            // 0.785. Ahead of the tone filter, Complex at 0 gives 0.471, at 0.5 gives 0.8 * 0.785
            // = 0.628, and at 1 gives 0.785, the envelope alone, which is never negative.
            y[c] = tone.process ((cosine * (1.0f - blend) + blend) * compressed, c);
        }

        return y;
    });

    flushAllPassStates();
}

void DistortionComplex::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionComplex::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
