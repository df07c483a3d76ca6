/*
 * Derives one gain from a filtered mix of the input and the delayed signal, and applies it to
 * every channel. The detector level passes through two followers in series, becomes a gain against
 * the threshold and is smoothed before it multiplies the signal. Followers, side-chain filter and
 * smoother carry state from sample to sample, and their coefficients come from the controls and
 * the drive.
 */
#include "effects/rack/distortion/kinds/DistortionLimiter.h"

namespace
{
float onePoleOf (float milliseconds, double sampleRate) noexcept
{
    // The coefficient multiplied over the whole time gives exp (-2 pi), about 0.002, so the time
    // is that of a nearly complete decay, not a time constant. 10 ms at 44.1 kHz gives about
    // 0.986.
    const auto omega = (float) (-juce::MathConstants<double>::twoPi * 1000.0 / sampleRate);
    return std::exp (omega / milliseconds);
}
} // namespace

DistortionLimiter::DistortionLimiter()
    : Distortion ({ Control { "Lookahead", 0.0f, {} }, Control { "SideTone", 0.5f, {} }, Control { "Release", 0.2f, {} } })
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionLimiter::getControlText (int control, float value) const
{
    const auto cube = value * value * value;

    if (control == 0)
        return juce::String (4.99f * cube + 0.01f, 3) + " ms";

    if (control == 1)
        return juce::String (200.0f * value - 100.0f, 2) + "%";

    return juce::String (450.0f * cube + 50.0f, 2) + " ms";
}

juce::String DistortionLimiter::getDriveText (float value) const
{
    return juce::String (10.0f - 20.0f * std::log10 (value), 1) + " dB";
}

void DistortionLimiter::reset() noexcept
{
    Distortion::reset();
    peak.envelope = 0.0f;
    envelope.envelope = 0.0f;
    sideChain.reset();
    // From 0 the smoothed gain has to climb, so the output fades in after a reset.
    smootherState = 0.0f;
}

void DistortionLimiter::updateCoefficients() noexcept
{
    updateSharedCoefficients();

    const auto lookahead = getControlValue (0), release = getControlValue (2);
    envelope.attack = onePoleOf (9.99f * lookahead * lookahead * lookahead + 0.01f, sampleRate);
    envelope.release = onePoleOf ((450.0f * release * release * release + 50.0f) * 2.2f, sampleRate);
    // 0 is the coefficient's limit for a time of zero: this follower has no attack time, and the
    // second one sets the attack.
    peak.attack = 0.0f;
    peak.release = onePoleOf (10.0f, sampleRate);

    const auto gain = getDrive();
    threshold = 1.0f / gain;
    inverseThreshold = gain;
    // Drive and threshold cancel above the threshold. With a drive of 4 the threshold is 0.25; a
    // settled level of 0.5 gets a gain of 0.5, and 0.5 * 3.99996 * 0.5 lands just below full
    // scale.
    inputGain = 0.99999f * gain;
    feedbackGain = 0.99999f * std::sqrt (gain);

    const auto t = DistortionOnePole::prewarp (50.0, sampleRate);
    // These coefficients give a gain of exactly 1 at DC, so a steady gain passes through the
    // smoother unchanged.
    smootherB0 = smootherB1 = t / (t + 1.0f);
    smootherA1 = (t - 1.0f) / (t + 1.0f);

    // The tone form, with a high-pass branch of 20 .. 5000 Hz.
    const auto tone = getControlValue (1);

    if (tone > 0.5f)
    {
        // u runs from 0 to 1 over the upper half of the control; a tone of 0.75 gives u = 0.5 and
        // a corner of 642.5 Hz.
        const auto u = 2.0f * tone - 1.0f;
        sideChain.setHighPass (DistortionOnePole::prewarp (4980.0f * u * u * u + 20.0f, sampleRate));
    }
    else
    {
        sideChain.setTone (tone, sampleRate);
    }

    coefficientsDirty = false;
}

template <size_t N>
void DistortionLimiter::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto k = 1.99f * in.feedback;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> f, y;

        for (size_t c = 0; c < N; ++c)
            f[c] = k * delayed[c];

        // With one channel x[0] and x[N - 1] are the same sample. The single detector needs only
        // channel 0 of the side-chain filter.
        const auto detector = std::max (x[0], x[N - 1]) - average (f);
        const auto level = std::abs (sideChain.process (detector, 0));
        peak.process (level);
        envelope.process (peak.envelope);

        // The division is reached only when the envelope is at least the threshold, which keeps
        // the gain at 1 or below.
        const auto gain = threshold > envelope.envelope ? 1.0f : threshold / envelope.envelope;
        const auto smoothed = smootherB0 * gain + smootherState;
        smootherState = smootherB1 * gain - smootherA1 * smoothed;

        // The smoothed gain lags behind sudden peaks, so the clamp holds whatever still exceeds
        // full scale.
        for (size_t c = 0; c < N; ++c)
            y[c] = juce::jlimit (-1.0f, 1.0f, (x[c] * inputGain - f[c] * feedbackGain) * smoothed);

        return y;
    });
}

void DistortionLimiter::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionLimiter::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
