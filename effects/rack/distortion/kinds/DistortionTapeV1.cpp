/*
 * Saturates the signal with an arctangent between two shelves that are inverses of each other,
 * then low-passes it with a corner that follows the level. updateCoefficients sets the shelves,
 * the follower and the hiss level; processChannels derives the drive and LP terms once per call
 * and the low-pass corner once per frame. The level is taken from the driven input, ahead of the
 * arctangent, and one envelope serves both channels, so they share the same corner.
 */
#include "effects/rack/distortion/kinds/DistortionTapeV1.h"

#include "effects/rack/distortion/Arctangent.h"

#include "effects/rack/distortion/DistortionFilters.h"

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// The squares of the shelves' gains are +12 dB (after) and -12 dB (before).
constexpr float deEmphasisGain = 1.9952624f;
constexpr float emphasisGain = 0.5011872f;

// A squared level this high is already far beyond anything the low-pass
// follows; capping it keeps the mean square finite for any input.
constexpr float largestLevel = 1.0e15f;
} // namespace

// g is the reciprocal of the prewarped corner. At 0 Hz the numerator sums to 4 gain^2 / n and the
// denominator to 4 / n; at half the rate both come to 4 gain g^2 / n, which leaves unity.
void DistortionTapeV1::Biquad::setShelf (float gain, float g) noexcept
{
    const auto sigma = std::sqrt (2.0f * gain);
    const auto g2 = g * g;
    const auto n = 1.0f + sigma * g + gain * g2;
    b0 = gain * (gain + sigma * g + g2) / n;
    b1 = 2.0f * gain * (gain - g2) / n;
    b2 = gain * (gain - sigma * g + g2) / n;
    a1 = 2.0f * (1.0f - gain * g2) / n;
    a2 = (1.0f - sigma * g + gain * g2) / n;
}

DistortionTapeV1::DistortionTapeV1()
    : Distortion ({ Control { "LP", 0.5f, {} }, Control { "Hiss", 0.0f, {} }, Control { "Emph.", 0.3f, {} } })
{
    // reset() leaves the generator alone, so the hiss differs between runs and does not start over
    // after a reset.
    random.setSeed (1);
    random.setSeedRandomly();
    reset();
    random.setSeedRandomly();
    coefficientsDirty = false;
}

juce::String DistortionTapeV1::getControlText (int control, float value) const
{
    if (control == 0)
        return highPassText (value);

    if (control == 1 || control == 2)
        return percentText (value);

    return {};
}

void DistortionTapeV1::reset() noexcept
{
    Distortion::reset();
    deEmphasis.reset();
    emphasis.reset();
    lowPassState = {};
    meanSquare = 0.0f;
    level.envelope = 0.0f;
    pink = {};
}

void DistortionTapeV1::updateCoefficients() noexcept
{
    updateSharedCoefficients();

    const auto emph = getControlValue (2);
    // The cube gives the low corners more of the control's travel: 0 gives 20 Hz, 0.3 about 559 Hz
    // and 1 gives 20 kHz. Both shelves must take the same g, or they no longer cancel.
    const auto g = 1.0f / DistortionOnePole::prewarp (19980.0f * emph * emph * emph + 20.0f, sampleRate);
    deEmphasis.setShelf (deEmphasisGain, g);
    emphasis.setShelf (emphasisGain, g);

    const auto rate = (float) sampleRate;
    level.attack = std::exp (-5235.988f / rate);
    level.release = std::exp (-209.43951f / rate);
    meanSquareCoefficient = std::exp (-314.15927f / rate);

    const auto hiss = getControlValue (1);
    // Zero needs its own case, since the formula would still give -80 dB there; 0.5 gives -55 dB
    // and 1 gives -30 dB.
    hissLevel = hiss != 0.0f ? std::pow (10.0f, (50.0f * hiss - 80.0f) / 20.0f) : 0.0f;

    coefficientsDirty = false;
}

// Gaussian white noise by Box-Muller through three one-poles. A first draw of
// exactly 0 would make the sample infinite; it is taken as the smallest step.
float DistortionTapeV1::nextPink() noexcept
{
    const auto r1 = juce::jlimit (5.9604645e-8f, 0.99999988f, random.nextFloat());
    const auto r2 = random.nextFloat();
    const auto white = std::sqrt (-2.0f * std::log (r1)) * std::cos (twoPi * r2);
    pink[0] = 0.99765f * pink[0] + 0.099046f * white;
    pink[1] = 0.963f * pink[1] + 0.2965164f * white;
    pink[2] = 0.57f * pink[2] + 1.0526913f * white;
    return pink[0] + pink[1] + pink[2] + 0.1848f * white;
}

// The level low-pass: 20 kHz up to an envelope of -10 dB, then the corner
// 20000 / 10^(((L + 10) / 10) e) for a level of L dB, which is
// 20000 10^-e envelope^-2e; never below 100 Hz.
template <size_t N>
void DistortionTapeV1::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto outputGain = 1.0f / std::sqrt (in.drive);
    const auto k = (0.3f * in.drive + 1.0f) * in.feedback;
    // The divisor is the corner at an envelope of 1. With LP at 0.5 it is 9000 Hz and the exponent
    // about 0.347; at the knee the power law is back at 20000 Hz, so the corner does not jump.
    const auto exponent = std::log10 (20000.0f / ((0.5f * in.control[0] + 0.25f) * 2.0f * 9000.0f));
    const auto cornerScale = 20000.0f * std::pow (10.0f, -exponent);
    const auto kneeEnvelope = 0.31622777f; // -10 dB
    const auto toOmega = twoPi / (float) sampleRate;
    const auto c = meanSquareCoefficient;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> v, s;

        for (size_t ch = 0; ch < N; ++ch)
            v[ch] = x[ch] * in.drive - k * delayed[ch];

        // One draw per frame feeds both channels. The hiss enters after the emphasis cut, so it
        // meets the arctangent and the boost but not the cut.
        const auto hiss = hissLevel > 0.0f ? nextPink() * hissLevel : 0.0f;

        for (size_t ch = 0; ch < N; ++ch)
            s[ch] = pyx::fx::arctangent (emphasis.process (v[ch], ch) + hiss) / 1.5707964f;

        const auto m = std::min (std::abs (average (v)), largestLevel);
        meanSquare = (1.0f - c) * meanSquare + c * m * m;
        const auto envelope = level.process (std::sqrt (meanSquare));

        // The first branch also keeps a zero envelope away from the negative power, which would be
        // infinite.
        const auto cutoff = envelope <= kneeEnvelope ? 20000.0f : cornerScale * std::pow (envelope, -2.0f * exponent);
        const auto omega = std::max (100.0f, cutoff) * toOmega;
        // b serves both input taps, so the gain at 0 Hz is 2b / (1 + a1) = 1 wherever the corner
        // lies.
        const auto b = omega / (omega + 1.0f);
        const auto a1 = (omega - 1.0f) / (omega + 1.0f);

        std::array<float, N> o;

        for (size_t ch = 0; ch < N; ++ch)
        {
            const auto p = b * s[ch] + lowPassState[ch];
            lowPassState[ch] = b * s[ch] - a1 * p;
            o[ch] = deEmphasis.process (p, ch) * outputGain;
        }

        return o;
    });
}

void DistortionTapeV1::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionTapeV1::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
