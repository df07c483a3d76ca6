#include "effects/rack/distortion/kinds/DistortionCompressor.h"

namespace
{
// exp (omega / T) is the one-pole coefficient of a time T in milliseconds.
float onePoleOf (float milliseconds, double sampleRate) noexcept
{
    const auto omega = (float) (-juce::MathConstants<double>::twoPi * 1000.0 / sampleRate);
    return std::exp (omega / milliseconds);
}

// A level this high is far beyond any threshold; capping it keeps the mean
// square finite, so one huge sample cannot leave the gain stuck at zero.
constexpr float largestLevel = 1.0e15f;

// The feedback comb can have a loop gain near 2 while the compressor lets the
// signal through (a ratio of 1:1 or a quiet signal); the delay line takes the
// output limited to full scale, so such a loop rings instead of running away.
constexpr float largestFedBack = 1.0f;
} // namespace

DistortionCompressor::DistortionCompressor()
    : Distortion ({ Control { "Ratio", 0.0f, {} }, Control { "Release", 0.2f, {} }, Control { "Attack", 0.0f, {} } })
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionCompressor::getControlText (int control, float value) const
{
    const auto cube = value * value * value;

    if (control == 0)
        return juce::String (19.0f * cube + 1.0f, 2) + ":1";

    if (control == 1)
        return juce::String (3.9f * cube + 0.1f, 2) + " s";

    return juce::String (29.9f * cube + 0.1f, 2) + " ms";
}

juce::String DistortionCompressor::getDriveText (float value) const
{
    const auto decibels = 40.0f * value;
    const auto gain = std::pow (10.0f, 0.05f * decibels);
    return juce::String (decibels <= -100.0f ? 0.0f : 20.0f * std::log10 (gain) - 30.0f, 1) + " dB";
}

void DistortionCompressor::reset() noexcept
{
    Distortion::reset();
    meanSquare = 0.0f;
    envelope.envelope = 0.0f;
    smootherState = 0.0f;
}

void DistortionCompressor::updateCoefficients() noexcept
{
    updateSharedCoefficients();

    const auto attack = getControlValue (2), release = getControlValue (1), ratio = getControlValue (0);
    envelope.attack = onePoleOf (29.9f * attack * attack * attack + 0.1f, sampleRate);
    envelope.release = onePoleOf (3900.0f * release * release * release + 100.0f, sampleRate);
    meanSquareCoefficient = onePoleOf (20.0f, sampleRate);

    const auto thresholdDb = 20.0f * std::log10 (getDrive()) - 40.0f;
    threshold = std::pow (10.0f, thresholdDb / 10.0f);
    inverseThreshold = 1.0f / threshold;
    ratioExponent = 1.0f / (19.0f * ratio * ratio * ratio + 1.0f);
    makeupGain = std::pow (10.0f, (1.0f - ratioExponent) * thresholdDb / -40.0f);

    const auto t = (float) std::tan (juce::MathConstants<double>::pi * 50.0 / sampleRate);
    smootherB0 = smootherB1 = t / (t + 1.0f);
    smootherA1 = (t - 1.0f) / (t + 1.0f);

    coefficientsDirty = false;
}

template <size_t N>
void DistortionCompressor::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto k = 1.99f * in.feedback;
    const auto c = meanSquareCoefficient;
    const auto exponent = (ratioExponent - 1.0f) * 0.5f;
    AbstractVuMeterDSP* const meterToFeed = N == 1 ? meter : nullptr;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> input, y;

        for (size_t ch = 0; ch < N; ++ch)
            input[ch] = x[ch] - k * delayed[ch];

        const auto m = std::min (std::abs (average (input)), largestLevel);
        meanSquare = (1.0f - c) * meanSquare + c * m * m;
        envelope.process (meanSquare);

        const auto gain = envelope.envelope < threshold ? 1.0f : std::pow (envelope.envelope * inverseThreshold, exponent);
        const auto smoothed = smootherB0 * gain + smootherState;
        smootherState = smootherB1 * gain - smootherA1 * smoothed;

        if (meterToFeed != nullptr)
            meterToFeed->processSample (smoothed);

        for (size_t ch = 0; ch < N; ++ch)
            y[ch] = input[ch] * smoothed;

        return y;
    }, makeupGain, largestFedBack);

    if constexpr (N == 1)
        if (meterToFeed != nullptr)
            meterToFeed->endOfBlock();
}

void DistortionCompressor::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionCompressor::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
