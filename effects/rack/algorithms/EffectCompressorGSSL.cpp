/*
 * Feedback compressor whose detector hears the input times the gain worked out one sample earlier.
 * A change of sample rate synthesises a kick sample, which the side chain can mix in from each
 * quarter note. Per sample, the detector signal passes a highpass and a presence peak, becomes a
 * level in dB and then a reduction with attack and release. Two lowpass smoothers follow, one for
 * the feedback gain and one for the audio gain. These states carry over between blocks until a
 * reset.
 */
#include "effects/rack/algorithms/EffectCompressorGSSL.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

// A 30 Hz triangle from -1 to 1, the raw material of the pump sample.
void fillTriangle (std::vector<float>& x, double sampleRate)
{
    // The constant is 2 pi times 30, so this is the phase step per sample; at 48 kHz one cycle
    // takes 1600 samples.
    const auto increment = (float) (188.4955596923828 / sampleRate);
    auto offset = 0.0f;

    for (size_t i = 0; i < x.size(); ++i)
    {
        const auto s = (float) i * increment;

        if (s + offset > twoPi)
            offset -= twoPi;

        const auto phase = offset + s;
        const auto t = 2.0f * phase / pi;
        x[i] = phase < pi ? t - 1.0f : 3.0f - t;
    }
}

// A saturating resonant filter whose cutoff rises from 40 Hz towards 100 Hz
// over the first 30 % and then stays at 40 Hz: the triangle becomes a kick.
void filterToKick (std::vector<float>& x, double sampleRate)
{
    const auto rise = juce::roundToInt (0.3 * (double) x.size());
    float z1 = 0.0f, z2 = 0.0f, z3 = 0.0f;

    for (int j = 0; j < (int) x.size(); ++j)
    {
        // The exponent climbs from log10 of 40 almost to 2, so halfway through the rise the cutoff
        // is about 63 Hz. The coefficients below must follow it on every sample.
        const auto fc = j < rise ? std::pow (10.0, (double) j / rise * 0.3979400086720377 + 1.6020599913279623) : 40.0;
        const auto g = std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
        const auto g1 = 0.3819660112501051 * g, g2 = 2.618033988749895 * g;
        const auto G1 = g1 / (1.0 + g1), G2 = g2 / (1.0 + g2);
        const auto cN = -0.38196601125010515 / (1.0 + g1);
        const auto c5 = 0.8785218076616831 * (1.0 - G1) / (1.0 + g2);
        const auto S = 1.0 / (1.0 - 0.8785218076616831 * G2 + 0.8785218076616831 * G1 * G2);

        // A one-pole lowpass with trapezoidal integration: the output moves by one step and the
        // stored state by two. The z2 and z3 stages use the same pattern.
        const auto e1 = (float) ((x[(size_t) j] - z1) * G1);
        const auto lp1 = z1 + e1;
        z1 = lp1 + e1;

        // Solves the resonant loop from the present states, so the feedback needs no extra sample
        // of delay; the saturation is applied to the solved value afterwards.
        const auto u = (float) ((cN * z3 + c5 * z2 + lp1) * S);
        const auto y = (u / 6.0f + std::tanh (1.3f * u)) * 0.9f;

        const auto e2 = (float) ((y - z2) * G2);
        const auto lp2 = z2 + e2;
        z2 = lp2 + e2;

        const auto e3 = (float) ((2.3f * lp2 - z3) * G1);
        z3 += 2.0f * e3;

        x[(size_t) j] = lp2;
    }
}

// Fades in over the first tenth and out over the last half, so the hit starts at zero and ends
// close to it, then scales it to an eighth. Of 12000 samples, 1200 fade in and 6000 fade out.
void fade (std::vector<float>& x)
{
    const auto length = (int) x.size();
    const auto fadeIn = juce::roundToInt (0.1 * length);
    const auto fadeOut = juce::roundToInt (0.5 * length);

    for (int i = 0; i < fadeIn; ++i)
        x[(size_t) i] *= (float) i / (float) fadeIn;

    for (int i = 0; i < fadeOut; ++i)
        x[(size_t) (length - fadeOut + i)] *= 1.0f - (float) i / (float) fadeOut;

    for (auto& sample : x)
        sample *= 0.125f;
}

double realOf (const ParameterHandling& rows, int row)
{
    return (double) rows.getParameterValue (row);
}
} // namespace

EffectCompressorGSSL::EffectCompressorGSSL()
{
    addParameter ("Threshold", 10, 1.0f);
    addParameter ("Ratio", 21, 0.0f);
    addParameter ("Attack", 16, 0.0f);
    addParameter ("Release", 18, 0.0f);
    addParameter ("Makeup", 8, 0.0f);
    addParameter ("Auto RL", 19, 0.0f);
    addRangedParameter ("Highpass", linear, hertz, 20, 1000, 0.0f);
    addParameter ("Dry", 12, 0.0f);
    addParameter ("Warmth", 5, 0.5f);
    addParameter ("Auto-Pump", 4, 0.0f);

    description.name = "Bus Compressor";
    description.category = "Global";
    description.categoryNumber = 0;
    description.identifier = "BusComp";
    description.creationTime = midnightOf (2015, 6, 20);
}

void EffectCompressorGSSL::setSampleRate (double newSampleRate)
{
    // Compared before the base call takes over the new rate; buildPump needs that new rate, so it
    // runs after it.
    const auto keepPump = newSampleRate == sampleRate && ! pump.empty();
    Effects::setSampleRate (newSampleRate);

    if (! keepPump)
        buildPump();
}

void EffectCompressorGSSL::buildPump()
{
    pump.assign ((size_t) juce::roundToInt (0.25 * sampleRate), 0.0f);
    fillTriangle (pump, sampleRate);
    filterToKick (pump, sampleRate);
    fade (pump);
}

void EffectCompressorGSSL::reset()
{
    grDb = slowState = fastState = 0.0f;
    hpState = pkState1 = pkState2 = 0.0f;
    // The gain smoothers start at 1, not 0, so that audio after a reset begins near unity gain
    // instead of fading in.
    lpStateA = lpStateB = 1.0f;
    fbGain.store (1.0f, std::memory_order_relaxed);
}

void EffectCompressorGSSL::updateCoefficients()
{
    const auto T = (float) (1.0 / sampleRate);
    const auto o = -1000.0f * T;

    thresholdDb = (float) realOf (*this, threshold);
    ratioTerm = (float) (1.0 / realOf (*this, ratio) - 1.0);

    const auto attackMs = (float) realOf (*this, attack);
    const auto releaseMs = (float) realOf (*this, release);
    automaticRelease = (bool) getParameterValue (autoRelease);
    // Raised to the number of samples in the attack time, this gives e^-2.2, about 0.11. The
    // manual release has the same form: with no new excess, the reduction falls to 11 % of itself
    // in the release time.
    attackCoef = std::exp (o / attackMs * 2.2f);

    // Only the chosen mode's release coefficients are refreshed; renderChannels does not read the
    // other mode's.
    if (automaticRelease)
    {
        slowReleaseCoef = std::exp (T / -0.3f);
        fastAttackCoef = std::exp (-14.0f * T * 1000.0f / attackMs * 2.2f);
        fastReleaseCoef = std::exp (T / -0.05f);
    }
    else
    {
        releaseCoef = std::exp (o / releaseMs * 2.2f);
    }

    makeupDb = (float) realOf (*this, makeup);
    const auto dryDb = realOf (*this, dry);
    dryGain = dryDb == -80.0 ? 0.0f : std::pow (10.0f, (float) dryDb / 20.0f);

    const auto lpW = std::tan (314.15927f * T);
    const auto lpN = 1.0f / (lpW + 1.0f);
    lpA1 = (lpW - 1.0f) * lpN;
    lpB0 = lpB1 = lpW * lpN;

    const auto hpFc = std::min ((float) realOf (*this, highpass), (float) (0.5 * sampleRate));
    const auto hpW = std::tan (pi * hpFc * T);
    const auto hpN = 1.0f / (hpW + 1.0f);
    hpA1 = (hpW - 1.0f) * hpN;
    hpB0 = hpN;
    hpB1 = -hpN;

    // A broad +5 dB presence peak at 7 kHz (Q 0.1) in the side chain.
    const auto K = 1.0f / std::tan (21991.148f * T);
    const auto A = 1.3335215f;
    const auto a0 = 1.0f + (10.0f / A) * K + K * K;
    pkB0 = (1.0f + 13.335215f * K + K * K) / a0;
    pkB1 = (2.0f - 2.0f * K * K) / a0;
    pkB2 = (1.0f - 13.335215f * K + K * K) / a0;
    pkA1 = pkB1;
    pkA2 = (1.0f - 7.498942f * K + K * K) / a0;

    // Runs from 1.1 at the bottom of the control through 1 in the middle to about 0.91 at the top.
    warmthFactor = std::pow (1.1f, (0.5f - getNormalisedValue (warmth)) * 2.0f);
    pumpAmount = getNormalisedValue (autoPump);
}

// Where in the pump sample the block starts: the time since the last quarter
// note. A position past the pump's end (or a tempo that is no tempo) keeps
// the pump silent.
int EffectCompressorGSSL::pumpIndexAt (const Position& position) const noexcept
{
    const auto bpm = (double) (float) position.bpm;
    const auto pumpLength = getPumpLength();

    if (! (bpm > 0.0) || ! std::isfinite (position.ppqPosition))
        return pumpLength;

    // At 48 kHz and 120 bpm, position 2.25 gives 0.25 * 48000 * 60 / 120 = 6000. Using floor keeps
    // the fraction positive before the song start too.
    const auto index = (position.ppqPosition - std::floor (position.ppqPosition)) * sampleRate * 60.0 / bpm;
    return index < (double) pumpLength ? juce::roundToInt (index) : pumpLength;
}

void EffectCompressorGSSL::renderStereo (float* left, float* right, int numSamples, const Position& position, bool) noexcept
{
    renderChannels (left, right, numSamples, position);
}

void EffectCompressorGSSL::renderMono (float* samples, int numSamples, const Position& position) noexcept
{
    renderChannels (samples, nullptr, numSamples, position);
}

// Both channels, or the left alone when right is null: its detector reads |x|.
void EffectCompressorGSSL::renderChannels (float* left, float* right, int numSamples, const Position& position) noexcept
{
    auto pumpIndex = pumpIndexAt (position);
    const auto pumpLength = getPumpLength();
    const auto playing = position.isPlaying;
    auto gain = fbGain.load (std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
    {
        auto d = (right != nullptr ? std::abs (left[i] + right[i]) * 0.5f : std::abs (left[i])) * gain;

        if (playing)
        {
            const auto p = pumpIndex < pumpLength ? pump[(size_t) pumpIndex] : 0.0f;

            // Up to 0.5 the pump is added to the signal, reaching full weight; beyond that the
            // signal fades out under it, until at 1 the pump alone drives the detector. Both
            // branches agree at 0.5.
            if (pumpAmount <= 0.5f)
                d += gain * p * 2.0f * pumpAmount;
            else
                d = gain * p + d - 2.0f * (pumpAmount - 0.5f) * d;
        }

        const auto h = hpB0 * d + hpState;
        hpState = hpB1 * d - hpA1 * h;

        const auto m = pkB0 * h + pkState1;
        pkState1 = pkB1 * h + pkState2 - pkA1 * m;
        pkState2 = pkB2 * h - pkA2 * m;

        // A silent detector gets a fixed floor, as the logarithm of 0 would be minus infinity.
        const auto levelDb = m == 0.0f ? -300.0f : 20.0f * std::log10 (std::abs (m));
        // With a warmth factor of 1 this is the excess times (1 - 1 / ratio): 8 dB over at ratio 4
        // gives 6 dB. Any other factor scales the whole level, so it shifts the reduction below
        // the threshold too.
        const auto gr = levelDb - (levelDb + std::max (levelDb - thresholdDb, 0.0f) * ratioTerm) * warmthFactor;
        // Only a target above the present reduction feeds the envelope; otherwise it just decays.
        const auto x = std::max (gr - grDb, 0.0f);

        if (automaticRelease)
        {
            // Two envelopes share the same excess and are summed: the fast one decays with a time
            // constant of 50 ms, the slow one with 300 ms.
            slowState = (1.0f - attackCoef) * x + slowReleaseCoef * slowState;
            fastState = (1.0f - fastAttackCoef) * x + fastReleaseCoef * fastState;
            grDb = slowState + fastState;
        }
        else
        {
            grDb = (1.0f - attackCoef) * x + releaseCoef * grDb;
        }

        // The makeup goes into b alone, so it raises the output without driving the detector
        // through the feedback gain.
        const auto a = std::pow (10.0f, -grDb / 20.0f);
        const auto b = std::pow (10.0f, (makeupDb - grDb) / 20.0f);

        gain = lpB0 * a + lpStateA;
        lpStateA = lpB1 * a - lpA1 * gain;
        const auto applied = lpB0 * b + lpStateB;
        lpStateB = lpB1 * b - lpA1 * applied;

        fbGain.store (gain, std::memory_order_relaxed);
        left[i] *= applied + dryGain;
        if (right != nullptr)
            right[i] *= applied + dryGain;

        // Stops at the end, so the pump stays silent until a later block finds a new position
        // within it.
        if (pumpIndex < pumpLength)
            ++pumpIndex;
    }
}

