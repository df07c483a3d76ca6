#include "effects/rack/distortion/kinds/DistortionHighGain.h"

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

// v is first limited to +-1e18, where the curve is 1 to float precision, so
// that no product can overflow.
float DistortionHighGain::saturate (float v) noexcept
{
    const auto x = std::clamp (v, -1.0e18f, 1.0e18f);
    const auto a = std::abs (x) + 4.0f;
    return x * a / (a * std::abs (x) + 0.3f);
}

float DistortionHighGain::processStage (Stage& stage, float s) const noexcept
{
    const auto mid = stage.y + (period * 0.5f) * (transconductance * saturate ((stage.p - stage.y) * 0.1f) - leak * stage.y);
    stage.y += period * (transconductance * saturate (((stage.p + s) * 0.5f - mid) * 0.1f) - leak * mid);
    stage.p = s;
    return saturate ((s - stage.y) * 0.1f);
}

template <size_t N>
void DistortionHighGain::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto level = 0.5f * (in.control[2] + 1.0f) * 0.5f;

    // Stage by stage across the channels, so that the two channels' chains of
    // divisions overlap.
    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> o;

        for (size_t c = 0; c < N; ++c)
            o[c] = processStage (stages[c][0], 4.0f * x[c]);

        for (size_t c = 0; c < N; ++c)
            o[c] = processStage (stages[c][1], in.drive * o[c] - in.feedback * delayed[c]);

        for (size_t c = 0; c < N; ++c)
            o[c] = processStage (stages[c][2], 4.0f * o[c]);

        for (size_t c = 0; c < N; ++c)
            o[c] = std::atan (tone.process (o[c], c) * level) * 0.63661975f;

        return o;
    });
}

void DistortionHighGain::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionHighGain::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
