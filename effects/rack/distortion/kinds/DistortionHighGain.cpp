#include "effects/rack/distortion/kinds/DistortionHighGain.h"

#include "effects/rack/distortion/Arctangent.h"

DistortionHighGain::DistortionHighGain()
    : Distortion ({ Control { "HP", 0.0f, {} }, Control { "Tone", 0.5f, {} }, Control { "Level", 0.5f, {} } })
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionHighGain::getControlText (int control, float value) const
{
    return control == 0 ? highPassText (value) : percentText (value);
}

void DistortionHighGain::reset() noexcept
{
    Distortion::reset();
    stages = {};
    tone.reset();
}

void DistortionHighGain::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    period = (float) (1.0 / sampleRate);
    const auto hp = getControlValue (0);
    const auto q = 4.9f * hp * hp * hp + 0.1f;
    transconductance = juce::MathConstants<float>::twoPi * 1200.0f * q;
    leak = juce::MathConstants<float>::twoPi * q;
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

// The stage's input s is within +-1e18 and its state y stays within a few
// thousand (the curve's output is within +-1 and the leak pulls y back), so
// every argument of the curve is within +-1e18 and needs no limit of its own.
template <typename T>
inline T DistortionHighGain::processStage (Stage<T>& stage, T s) const noexcept
{
    const T halfPeriod (period * 0.5f), fullPeriod (period), gm (transconductance), g (leak), tenth (0.1f), half (0.5f);
    const auto mid = stage.y + halfPeriod * (gm * curve ((stage.p - stage.y) * tenth) - g * stage.y);
    stage.y += fullPeriod * (gm * curve (((stage.p + s) * half - mid) * tenth) - g * mid);
    stage.p = s;
    return curve ((s - stage.y) * tenth);
}

// The stages run both channels at once in StereoLanes (one channel as a
// float), their states in lanes over the block.
template <size_t N>
void DistortionHighGain::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    using T = std::conditional_t<N == 1, float, StereoLanes>;
    const auto lanesOf = [] (const std::array<float, N>& values) -> T
    {
        if constexpr (N == 1)
            return values[0];
        else
            return StereoLanes (values[0], values[1]);
    };

    std::array<Stage<T>, numStages> lanes;
    for (size_t s = 0; s < (size_t) numStages; ++s)
    {
        std::array<float, N> y, p;
        for (size_t c = 0; c < N; ++c)
        {
            y[c] = stages[c][s].y;
            p[c] = stages[c][s].p;
        }
        lanes[s] = { lanesOf (y), lanesOf (p) };
    }

    const auto in = beginProcess();
    const auto level = 0.5f * (in.control[2] + 1.0f) * 0.5f;
    const T four (4.0f), drive (in.drive), feedback (in.feedback);

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        // The first stage's input is limited; the later ones' are within
        // +-(drive + feedback), the stages' outputs and the delayed output
        // being within +-1. Past 1e8 the curve is +-1 anyway.
        auto v = processStage (lanes[0], limited (four * lanesOf (x)));
        v = processStage (lanes[1], drive * v - feedback * lanesOf (delayed));
        v = processStage (lanes[2], four * v);

        std::array<float, N> o;
        if constexpr (N == 1)
            o[0] = v;
        else
            o = { v.left(), v.right() };

        for (size_t c = 0; c < N; ++c)
            o[c] = pyx::fx::arctangent (tone.process (o[c], c) * level) * 0.63661975f;

        return o;
    });

    for (size_t s = 0; s < (size_t) numStages; ++s)
    {
        if constexpr (N == 1)
        {
            stages[0][s] = lanes[s];
        }
        else
        {
            stages[0][s] = { lanes[s].y.left(), lanes[s].p.left() };
            stages[1][s] = { lanes[s].y.right(), lanes[s].p.right() };
        }
    }
}

void DistortionHighGain::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionHighGain::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
