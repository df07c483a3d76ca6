#include "engine/modulation/PyxADSR.h"

#include "core/dsp/VectorMath.h"
#include "core/dsp/VectorOps.h"
#include "engine/modulation/VelocityAmount.h"

#include <algorithm>
#include <cmath>

namespace
{
// Analog styles. In double, so that 1 ms at 48 kHz is exactly 48 samples.
constexpr double minimumAttackSeconds = 0.001;
constexpr double minimumDecaySeconds = 0.02;
constexpr float velocityScale = 1.27f;         // velocity 100/127 at full sensitivity gives 1

bool usesLogarithmicCurve (int style) noexcept { return style == PyxADSR::pyx1 || style == PyxADSR::pyx1Analog; }
bool hasMinimumsAndHold (int style) noexcept   { return style == PyxADSR::analog || style == PyxADSR::pyx1Analog; }

// The falling curves of the decay and release, f (0) = 1 and f (1) = 0.
// apply turns positions x into offset + scale * f (x), in place, four at a time.
using pyx::vmath::Float4;

struct LinearFall
{
    void apply (float* x, int n, Float4 offset, Float4 scale) const noexcept
    {
        pyx::vmath::transform (x, x, n, [&] (Float4 v) { return offset + scale * (1.0f - v); });
    }
};

// (1 - x)^k: the logarithms of a stretch first, then their exponentials.
struct PowerFall
{
    Float4 exponent;

    void apply (float* x, int n, Float4 offset, Float4 scale) const noexcept
    {
        pyx::vmath::transformInTwoPasses (x, x, n,
            [] (Float4 v) { return pyx::vmath::log2 (1.0f - v); },
            [&] (Float4 v, Float4 log2Base)
            {
                return offset + scale * pyx::vmath::whereAboveZero (1.0f - v, pyx::vmath::exp2 (exponent * log2Base), 0.0f);
            });
    }
};

// 1 - ln (1 + x (B - 1)) / ln B, with the ratio of logarithms taken in base 2.
struct LogarithmicFall
{
    Float4 baseMinusOne, inverseLog2Base;

    void apply (float* x, int n, Float4 offset, Float4 scale) const noexcept
    {
        pyx::vmath::transform (x, x, n, [&] (Float4 v)
        {
            return offset + scale * (1.0f - pyx::vmath::log2 (1.0f + v * baseMinusOne) * inverseLog2Base);
        });
    }
};

// How many of the positions t, t + 1, t + 2 ... lie below end (or, with
// endIncluded, up to it), at most limit.
int positionsBefore (double t, double end, int limit, bool endIncluded = false) noexcept
{
    const auto count = endIncluded ? std::floor (end - t) + 1.0 : std::ceil (end - t);
    return count > 0.0 ? (int) std::min (count, (double) limit) : 0;
}

// Calls render with the style's falling curve for the exponent, so that the
// loop over the block is compiled once for each curve. The power curve of
// exponent 1 is a straight line and needs no power.
template <typename Render>
void withFallingCurve (int style, float exponent, Render&& render) noexcept
{
    if (usesLogarithmicCurve (style))
    {
        const auto base = 100.0f * exponent;
        render (LogarithmicFall { base - 1.0f, 1.0f / std::log2 (base) });
    }
    else if (exponent == 1.0f)
    {
        render (LinearFall {});
    }
    else
    {
        render (PowerFall { exponent });
    }
}
} // namespace

//==============================================================================
PyxADSR::PyxADSR (const juce::String& name)
    : PyxModulationSource (name, name, false)
{
}

void PyxADSR::prepare (int blockSize, double newSampleRate)
{
    PyxModulationSource::prepare (blockSize, newSampleRate);
    blockBuffer.setSize (1, blockSize, false, false, true);
    constantLength = 0; // the buffer may have moved

    const auto rate = (float) newSampleRate;

    if (rate == state.sampleRate)
        return;

    state.sampleRate = rate;
    state.attackSamples = state.attackTime * rate;
    state.decaySamples = state.decayTime * rate;
    state.releaseSamples = state.releaseTime * rate;
    state.holdSamples = state.holdTime * rate;
    updateReleaseStep();
    restart();
}

//==============================================================================
void PyxADSR::setTime (SharedFloat& time, SharedFloat& samples, float seconds) noexcept
{
    time = seconds;
    samples = seconds * state.sampleRate;
}

void PyxADSR::setAttackTime (float seconds) noexcept
{
    if (seconds != state.attackTime)
        setTime (state.attackTime, state.attackSamples, seconds);
}

void PyxADSR::setDecayTime (float seconds) noexcept
{
    if (seconds != state.decayTime)
        setTime (state.decayTime, state.decaySamples, seconds);
}

void PyxADSR::setReleaseTime (float seconds) noexcept
{
    if (seconds == state.releaseTime)
        return;

    setTime (state.releaseTime, state.releaseSamples, seconds);
    updateReleaseStep();
}

void PyxADSR::setHoldTime (float seconds) noexcept
{
    if (seconds != state.holdTime)
        setTime (state.holdTime, state.holdSamples, seconds);
}

void PyxADSR::setHoldTimeFromSettings (const juce::PropertySet& settings)
{
    // Divided rather than multiplied by 0.001f, so that 5 ms is exactly 0.005f.
    setHoldTime ((float) settings.getIntValue ("ADSRhold", 0) / 1000.0f);
}

void PyxADSR::updateReleaseStep() noexcept
{
    const float samples = state.releaseSamples;
    state.releaseStep = samples > 0.0f ? 1.0f / samples : 1.0f;
}

void PyxADSR::setSustainLevel (float level) noexcept
{
    state.sustainLevel = level;
    state.decayRange = 1.0f - level;
}

void PyxADSR::setCurve (float curveAmount) noexcept
{
    if (curveAmount == state.curve)
        return;

    state.curve = curveAmount;
    const auto exponent = 9.0f * curveAmount * curveAmount + 1.0f;
    state.decayExponent = exponent;
    state.releaseExponent = exponent;
}

void PyxADSR::setStyle (int newStyle) noexcept
{
    newStyle = juce::jlimit ((int) pyx1, (int) pyx1Analog, newStyle);
    // The latest request wins: asking for the style in use again cancels a
    // change that is still waiting.
    state.pendingStyle = newStyle;
    state.styleChangePending = newStyle != state.style;
}

//==============================================================================
void PyxADSR::restart() noexcept
{
    state.position = 0.0;
    state.level = 0.0f;
    state.active = false;
    state.releasing = false;

    if (state.styleChangePending)
    {
        state.style = state.pendingStyle;
        state.styleChangePending = false;
    }
}

void PyxADSR::trigger (float gain) noexcept
{
    state.peakGain = gain;
    restart();
    state.active = true;
}

void PyxADSR::startRelease() noexcept
{
    if (state.releasing)
        return;

    state.releaseStartLevel = state.level;
    state.releasing = true;
    state.position = 0.0;
}

void PyxADSR::reset() noexcept
{
    restart();
}

void PyxADSR::copyStateFrom (const PyxADSR& other) noexcept
{
    state = other.state;
}

float PyxADSR::triggerGain (float velocity, float sensitivity, float amountFactor) noexcept
{
    const auto s = juce::jlimit (-1.0f, 1.0f, sensitivity);
    return ((1.0f - std::abs (s)) + velocityScale * velocityAmount (s, velocity)) * amountFactor;
}

//==============================================================================
void PyxADSR::renderBlock (int numSamples, int startSample)
{
    blockStart = startSample;
    blockBuffer.setSize (1, numSamples, false, false, true);
    auto* out = blockBuffer.getWritePointer (0);

    if (! state.active)
    {
        fillConstant (out, 0.0f, numSamples);
    }
    else if (state.releasing)
    {
        constantLength = 0;
        renderRelease (out, numSamples);
    }
    else
    {
        renderAttackToSustain (out, numSamples);
    }
}

void PyxADSR::fillConstant (float* out, float value, int numSamples) noexcept
{
    if (constantLength >= numSamples && constantValue == value)
        return;

    pyx::vec::fill (out, value, numSamples);
    constantValue = value;
    constantLength = numSamples;
}

void PyxADSR::renderAttackToSustain (float* out, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    const double rate = state.sampleRate;
    const auto withMinimums = hasMinimumsAndHold (state.style);
    const double attack = withMinimums ? std::max ((float) state.attackSamples, (float) (minimumAttackSeconds * rate))
                                       : (float) state.attackSamples;
    const double decay = withMinimums ? std::max ((float) state.decaySamples, (float) (minimumDecaySeconds * rate))
                                      : (float) state.decaySamples;
    const double holdEnd = attack + (withMinimums ? (float) state.holdSamples : 0.0f);
    const double decayEnd = holdEnd + decay;
    const double attackStep = attack > 0.0 ? 1.0 / attack : 0.0;
    const double decayStep = decay > 0.0 ? 1.0 / decay : 0.0;
    const float sustain = state.sustainLevel;
    const float range = state.decayRange;

    auto t = state.position;
    int i = 0;

    const auto rising = positionsBefore (t, attack, numSamples);
    pyx::vmath::ramp (out, t, attackStep, rising);
    i += rising;
    t += rising;

    const auto held = positionsBefore (t, holdEnd, numSamples - i, true);
    // Without a range the decay is the sustain level already.
    const auto falling = range != 0.0f ? positionsBefore (t + held, decayEnd, numSamples - i - held) : 0;

    if (rising + held + falling == 0)
    {
        // The whole block sustains.
        state.position = t + (double) numSamples;
        state.level = sustain;
        fillConstant (out, sustain * state.peakGain, numSamples);
        return;
    }

    constantLength = 0;
    pyx::vec::fill (out + i, 1.0f, held);
    i += held;
    t += held;

    if (falling > 0)
    {
        auto* decayOut = out + i;
        pyx::vmath::ramp (decayOut, t - holdEnd, decayStep, falling);

        withFallingCurve (state.style, state.decayExponent, [&] (const auto& fall) { fall.apply (decayOut, falling, sustain, range); });

        i += falling;
        t += falling;
    }

    // Sustain: the position keeps counting.
    pyx::vec::fill (out + i, sustain, numSamples - i);
    state.position = t + (double) (numSamples - i);
    state.level = out[numSamples - 1];
    scaleByPeakGain (out, numSamples);
}

void PyxADSR::renderRelease (float* out, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    const float length = state.releaseSamples;
    const float step = state.releaseStep;
    const float startLevel = state.releaseStartLevel;

    // The sample at which the position reaches the length is already silent.
    const auto sounding = positionsBefore (state.position + 1.0, length, numSamples);
    pyx::vmath::ramp (out, state.position, step, sounding);

    // A release time changed on another thread may pair one block's length
    // with the other's step: keep x within the curve.
    pyx::vec::clip (out, out, 0.0f, 1.0f, sounding);

    withFallingCurve (state.style, state.releaseExponent, [&] (const auto& fall) { fall.apply (out, sounding, 0.0f, startLevel); });

    if (sounding < numSamples)
    {
        // The release has ended.
        pyx::vec::clear (out + sounding, numSamples - sounding);
        state.position += sounding + 1;
        state.level = 0.0f;
        state.active = false;
    }
    else
    {
        state.position += numSamples;
        state.level = out[numSamples - 1];
    }

    scaleByPeakGain (out, numSamples);
}

void PyxADSR::scaleByPeakGain (float* out, int numSamples) const noexcept
{
    if (state.peakGain != 1.0f)
        pyx::vec::scale (out, state.peakGain, numSamples);
}

//==============================================================================
void PyxADSR::render (float* destination, int startSample, int numSamples)
{
    auto* out = destination + startSample;
    const auto offset = startSample - blockStart;
    const auto before = juce::jlimit (0, numSamples, -offset);
    const auto available = juce::jlimit (0, numSamples - before, blockBuffer.getNumSamples() - (offset + before));

    pyx::vec::clear (out, before);

    if (available > 0)
        pyx::vec::copy (out + before, blockBuffer.getReadPointer (0, offset + before), available);

    pyx::vec::clear (out + before + available, numSamples - before - available);
}
