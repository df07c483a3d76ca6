/*
 * Runs four biquad bands in series over the stereo buffer and computes the same filters' response
 * for display. For each block, processEqualiser hands the parameter values to the ramps as
 * targets, then picks one of two paths per band: coefficients renewed for each sample while
 * something moves, or one set for the whole block. Both paths go through updateEqBandCoefficients,
 * which stores the result of computeCoefficients in the band's two records. The display takes the
 * same formulas but reads the parameters directly and keeps its own coefficients, so drawing
 * leaves the ramps and filter states alone. Edits from the page end in setReal, which works on
 * normalised values.
 */
#include "effects/rack/equaliser/EqualiserState.h"

#include "core/parameters/sections/SectionParameters.h"
#include "engine/modulation/ParameterModulation.h"

#include <cmath>

namespace
{
constexpr float defaultFrequencies[EqualiserState::numBands] = { 50.0f, 200.0f, 1000.0f, 5000.0f };
constexpr float lowestFrequency = 20.0f;
// 10^(15 / 20) = 5.623413. The limit applies after modulation, so a band set to +10 dB and
// modulated by another +10 dB stops at +15 dB.
constexpr float highestGain = 5.623413f;   // +15 dB
// Must stay above zero, because the peak formulas divide by the square root of the gain.
constexpr double lowestGain = 1.0e-5;      // -100 dB: the floor of the coefficients' gain
// Stands in until prepareToPlay has stored a rate, so that the display can compute a response
// without dividing by zero.
constexpr float fallbackSampleRate = 44100.0f;

using pyx::modulation::holdsModulation;
using pyx::modulation::modulationAt;

float decibelsToGain (float decibels) { return std::pow (10.0f, decibels / 20.0f); }

FloatParameterMod* bandParameter (juce::AudioProcessor& processor, int band, const char* key, const char* unit,
                                  float minimum, float maximum, float defaultValue)
{
    // Band 0 with key "Freq" gives the name "EQ Filter 1 Freq" and the ID "filter1Freq": bands
    // count from 0 in code and from 1 in both strings.
    const auto name = "EQ Filter " + juce::String (band + 1) + " " + key;
    auto* parameter = new FloatParameterMod ("filter" + juce::String (band + 1) + key, name, name, name, unit,
                                             minimum, maximum, defaultValue, false);
    // The processor takes ownership, so the raw pointers kept in the arrays are valid as long as
    // it lives.
    processor.addParameter (parameter);
    return parameter;
}

// |b0 + b1 z^-1 + b2 z^-2|^2 / |1 + a1 z^-1 + a2 z^-2|^2 on the unit circle at w.
float magnitudeSquared (const EqualiserState::Coefficients& k, float w)
{
    // With z^-1 = cos w - j sin w both imaginary parts are negative; the sign is dropped below
    // because the parts are only squared.
    const auto c1 = std::cos (w), s1 = std::sin (w), c2 = std::cos (2.0f * w), s2 = std::sin (2.0f * w);
    const auto numeratorRe = k.b0 + k.b1 * c1 + k.b2 * c2;
    const auto numeratorIm = k.b1 * s1 + k.b2 * s2;
    const auto denominatorRe = 1.0f + k.a1 * c1 + k.a2 * c2;
    const auto denominatorIm = k.a1 * s1 + k.a2 * s2;

    return (numeratorRe * numeratorRe + numeratorIm * numeratorIm)
         / (denominatorRe * denominatorRe + denominatorIm * denominatorIm);
}
} // namespace

EqualiserState::EqualiserState (juce::AudioProcessor& processor)
{
    // The order of registration sets the order in which the processor lists the parameters, so
    // changing it moves their indices.
    for (int b = 0; b < numBands; ++b)
    {
        const auto i = (size_t) b;
        q[i] = bandParameter (processor, b, "Q", "", 0.1f, 25.0f, 0.707f);
        frequency[i] = bandParameter (processor, b, "Freq", "Hz", 20.0f, 24000.0f, defaultFrequencies[i]);
        gain[i] = bandParameter (processor, b, "Gain", "dB", -15.0f, 15.0f, 0.0f);

        const auto bypassName = "EQ Filter " + juce::String (b + 1) + " Bypass";
        bypass[i] = new BoolParameter ("filter" + juce::String (b + 1) + "Bypass", bypassName, false);
        setChoiceNames (*bypass[i], juce::StringArray { "active", "bypassed" });
        processor.addParameter (bypass[i]);

        // The ramps start at the parameters' defaults. Gain glides as a linear factor, so its 0 dB
        // default is 1.0 here.
        qRamps[i] = BlockRamp (rampLength, 0.707f);
        frequencyRamps[i] = BlockRamp (rampLength, defaultFrequencies[i]);
        gainRamps[i] = BlockRamp (rampLength, 1.0f);
    }
}

float EqualiserState::rate() const noexcept
{
    return sampleRate > 0.0f ? sampleRate : fallbackSampleRate;
}

void EqualiserState::prepareToPlay (double newSampleRate)
{
    sampleRate = (float) newSampleRate;

    // Only the two state values are cleared. Coefficients stay as they are, since both processing
    // paths store new ones before they filter.
    for (auto& band : records)
        for (auto& record : band)
        {
            const juce::SpinLock::ScopedLockType sl (record.lock);
            record.biquad.s1 = record.biquad.s2 = 0.0f;
        }
}

//==============================================================================
void EqualiserState::processEqualiser (juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    // At 44100 Hz this is 21609 Hz, so a band set to 24000 Hz is held below half the sample rate.
    const auto highestFrequency = highestFrequencyRatio * rate();

    for (size_t b = 0; b < numBands; ++b)
    {
        // All targets are set before any band is processed, because isGlidingOrModulated asks the
        // ramps whether they have somewhere to go.
        frequencyRamps[b].set (juce::jmin (frequency[b]->getRealValue(), highestFrequency));
        qRamps[b].set (q[b]->getRealValue());
        gainRamps[b].set (decibelsToGain (gain[b]->getRealValue()));
        bypassCopies[b] = bypass[b]->isOn();
    }

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int b = 0; b < numBands; ++b)
    {
        // A bypassed band is skipped whole: its ramps do not advance and its filter state stays as
        // it was.
        if (bypassCopies[(size_t) b])
            continue;

        if (isGlidingOrModulated (b))
            processBandPerSample (b, left, right, numSamples);
        else
            processBandBlock (b, left, right, numSamples);
    }
}

bool EqualiserState::isGlidingOrModulated (int band) const noexcept
{
    const auto b = (size_t) band;

    return qRamps[b].isRamping() || frequencyRamps[b].isRamping() || gainRamps[b].isRamping()
        || holdsModulation (*q[b]) || holdsModulation (*frequency[b]) || holdsModulation (*gain[b]);
}

void EqualiserState::processBandPerSample (int band, float* left, float* right, int numSamples) noexcept
{
    auto& channels = records[(size_t) band];

    for (int i = 0; i < numSamples; ++i)
    {
        // One call per sample, in order: each call moves the ramps one step, which makes their 256
        // steps last 256 samples whatever the block size.
        updateEqBandCoefficients (band, i);
        left[i] = channels[0].biquad.processSample (left[i]);
        right[i] = channels[1].biquad.processSample (right[i]);
    }
}

// Both channels in one loop on local copies of the filters, which stay in
// registers instead of aliasing the samples.
void EqualiserState::processBandBlock (int band, float* left, float* right, int numSamples) noexcept
{
    // Must come before the locks below: it takes the same two spin locks itself, and a
    // juce::SpinLock is not re-entrant, so calling it while holding them would hang.
    updateEqBandCoefficients (band, 0);

    auto& [leftRecord, rightRecord] = records[(size_t) band];
    const juce::SpinLock::ScopedLockType leftLock (leftRecord.lock), rightLock (rightRecord.lock);

    if (! leftRecord.ready || ! rightRecord.ready)
        return;

    auto leftFilter = leftRecord.biquad;
    auto rightFilter = rightRecord.biquad;

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] = leftFilter.processSample (left[i]);
        right[i] = rightFilter.processSample (right[i]);
    }

    // Writing the copies back carries s1 and s2 into the next block; without it each block would
    // start from the old state and click.
    leftRecord.biquad = leftFilter;
    rightRecord.biquad = rightFilter;
}

// A modulated value adds the parameter's real value for the modulation
// (range minimum included) to the glide's value.
void EqualiserState::updateEqBandCoefficients (int band, int sampleIndex) noexcept
{
    const auto b = (size_t) band;
    const auto highestFrequency = highestFrequencyRatio * rate();
    const auto limitFrequency = [highestFrequency] (float f)
    {
        return f < lowestFrequency ? lowestFrequency : juce::jmin (f, highestFrequency);
    };

    auto f = limitFrequency (frequencyRamps[b].next());
    // The sum can leave the range even when both parts are inside it, so it is limited again.
    if (holdsModulation (*frequency[b]))
        f = limitFrequency (f + frequency[b]->normalisedToReal (modulationAt (*frequency[b], sampleIndex)));

    auto quality = qRamps[b].next();
    if (holdsModulation (*q[b]))
        quality = juce::jlimit (0.1f, 25.0f, quality + q[b]->normalisedToReal (modulationAt (*q[b], sampleIndex)));

    auto g = gainRamps[b].next();
    // Adding decibels equals multiplying linear gains: a glide value of 2.0 with +6.02 dB of
    // modulation gives about 4.0.
    if (holdsModulation (*gain[b]))
    {
        const auto decibels = gain[b]->normalisedToReal (modulationAt (*gain[b], sampleIndex));
        g *= decibels <= -100.0f ? 0.0f : decibelsToGain (decibels);
    }
    g = juce::jlimit (0.0f, highestGain, g);

    const auto k = computeCoefficients (band, f, quality, g, rate());

    // The channels share coefficients but not state. s1 and s2 are left untouched, so the filter
    // carries on through a coefficient change.
    for (auto& record : records[b])
    {
        const juce::SpinLock::ScopedLockType sl (record.lock);
        record.biquad.b0 = k.b0;
        record.biquad.b1 = k.b1;
        record.biquad.b2 = k.b2;
        record.biquad.a1 = k.a1;
        record.biquad.a2 = k.a2;
        record.ready = true;
    }
}

EqualiserState::Coefficients EqualiserState::computeCoefficients (int band, double f, double q, double g,
                                                                  double sampleRate) noexcept
{
    // A is the square root of the linear gain because boost and cut are split between numerator
    // and denominator: for g = 4, a peak has A = 2 and reaches (alpha * A) / (alpha / A) = 4 at
    // its centre. With g = 1 numerator and denominator are equal in both shapes, and the signal
    // passes unchanged.
    const auto A = std::sqrt (juce::jmax (g, lowestGain));
    // At f = 0 the sine would vanish and put both poles on the unit circle, hence the floor of 2
    // Hz.
    const auto w = juce::MathConstants<double>::twoPi * juce::jmax (2.0, f) / sampleRate;
    const auto c = std::cos (w);
    const auto s = std::sin (w);

    double a0, a1, a2, b0, b1, b2;

    if (band == 1 || band == 2)
    {
        const auto alpha = s / (2.0 * q);
        a0 = 1.0 + alpha / A;
        b0 = 1.0 + alpha * A;
        b1 = -2.0 * c;
        b2 = 1.0 - alpha * A;
        a1 = -2.0 * c;
        a2 = 1.0 - alpha / A;
    }
    else
    {
        const auto D = std::sqrt (A) * s / q;
        const auto sign = band == 0 ? 1.0 : -1.0; // the high shelf mirrors the low one
        a0 = (A + 1.0) + sign * (A - 1.0) * c + D;
        b0 = A * ((A + 1.0) - sign * (A - 1.0) * c + D);
        b1 = sign * 2.0 * A * ((A - 1.0) - sign * (A + 1.0) * c);
        b2 = A * ((A + 1.0) - sign * (A - 1.0) * c - D);
        a1 = -sign * 2.0 * ((A - 1.0) + sign * (A + 1.0) * c);
        a2 = (A + 1.0) + sign * (A - 1.0) * c - D;
    }

    // EqBiquad has no a0, so everything is divided by it. The work is done in double because at
    // low frequencies the cosine is very near 1 (about 0.999996 for 20 Hz at 44100 Hz), and is
    // rounded to float only here.
    return { (float) (b0 / a0), (float) (b1 / a0), (float) (b2 / a0), (float) (a1 / a0), (float) (a2 / a0) };
}

//==============================================================================
void EqualiserState::computeEqBandForDisplay (int band)
{
    const auto b = (size_t) band;
    // Takes the parameter's value and not the ramp's, so the drawn curve jumps to a new setting
    // while the sound still glides there.
    const auto f = juce::jmax (2.0f, juce::jmin (frequency[b]->getRealValue(), 0.5f * rate()));
    displayCoefficients[b] = computeCoefficients (band, f, q[b]->getRealValue(), decibelsToGain (gain[b]->getRealValue()),
                                                  rate());
}

// Bands switched to bypass on the page are left out even while the
// equaliser is off and has not seen the switch.
float EqualiserState::getEqMagnitudeAt (float f)
{
    const auto w = juce::MathConstants<float>::twoPi * f / rate();
    // Bands in series multiply: two bands with a squared magnitude of 4 give 16, which is 6 + 6 =
    // 12 dB.
    auto power = 1.0f;

    for (int b = 0; b < numBands; ++b)
    {
        computeEqBandForDisplay (b);

        if (! bypass[(size_t) b]->isOn())
            power *= magnitudeSquared (displayCoefficients[(size_t) b], w);
    }

    // The factor is 10, not 20, because the magnitude is already squared. The floor keeps the
    // logarithm finite, at -200 dB.
    return 10.0f * std::log10 (juce::jmax (power, 1.0e-20f));
}

void EqualiserState::setReal (PluginParameter& parameter, float real, const ParameterWrite& write)
{
    const auto normalised = parameter.realToNormalised (real);

    // NaN arises, for example, from the logarithm of a negative gain. It fails both comparisons in
    // jlimit and would pass through the clamp.
    if (std::isnan (normalised))
        return;

    if (write)
        write (parameter, juce::jlimit (0.0f, 1.0f, normalised));
    else
        parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
}

// Converts to the parameter's unit first: a linear gain of 2.0 becomes about 6.02 dB. A band
// outside 0 to 3 is ignored, as in the two setters below.
void EqualiserState::setEqBandGainFromUi (int band, double linearGain, const ParameterWrite& write)
{
    if (juce::isPositiveAndBelow (band, numBands))
        setReal (*gain[(size_t) band], (float) (20.0 * std::log10 (linearGain)), write);
}

void EqualiserState::setEqBandFrequencyFromUi (int band, double hz, const ParameterWrite& write)
{
    if (juce::isPositiveAndBelow (band, numBands))
        setReal (*frequency[(size_t) band], (float) hz, write);
}

void EqualiserState::setEqBandQFromUi (int band, double quality, const ParameterWrite& write)
{
    if (juce::isPositiveAndBelow (band, numBands))
        setReal (*q[(size_t) band], (float) quality, write);
}
