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
    stage.y = stage.y + fullPeriod * (gm * curve (((stage.p + s) * half - mid) * tenth) - g * mid);
    stage.p = s;
    return curve ((s - stage.y) * tenth);
}

namespace
{
// A frame's channels in lanes: a float for one channel, StereoLanes for two.
template <size_t N>
using FrameLanes = std::conditional_t<N == 1, float, StereoLanes>;

// Two stages side by side in lanes: StereoLanes for one channel,
// DualStereoLanes for two.
template <size_t N>
using StagePairLanes = std::conditional_t<N == 1, StereoLanes, DualStereoLanes>;

template <size_t N>
FrameLanes<N> lanesOf (const std::array<float, N>& values) noexcept
{
    if constexpr (N == 1)
        return values[0];
    else
        return StereoLanes (values[0], values[1]);
}

template <size_t N>
std::array<float, N> channelsOf (FrameLanes<N> v) noexcept
{
    if constexpr (N == 1)
        return { v };
    else
        return { v.left(), v.right() };
}

template <size_t N>
StagePairLanes<N> pairOf (FrameLanes<N> first, FrameLanes<N> second) noexcept
{
    return StagePairLanes<N> (first, second);
}

template <size_t N>
FrameLanes<N> firstOf (StagePairLanes<N> pair) noexcept
{
    if constexpr (N == 1)
        return pair.left();
    else
        return pair.low();
}

template <size_t N>
FrameLanes<N> secondOf (StagePairLanes<N> pair) noexcept
{
    if constexpr (N == 1)
        return pair.right();
    else
        return pair.high();
}

template <size_t N>
std::array<float, N> frameAt (const std::array<float*, N>& channels, int i) noexcept
{
    std::array<float, N> x;
    for (size_t c = 0; c < N; ++c)
        x[c] = channels[c][i];
    return x;
}
} // namespace

template <size_t N, typename Lanes>
std::array<float, N> DistortionHighGain::outputOf (Lanes v, Lanes& toneState, float level) const noexcept
{
    return channelsOf<N> (pyx::fx::arctangent (tone.step (v, toneState) * Lanes (level)) * Lanes (0.63661975f));
}

template <size_t N, typename Lanes>
void DistortionHighGain::runStaggered (const std::array<float*, N>& channels, int start, int count, const ChunkReads& reads,
                                       ChainLanes<Lanes>& chainLanes, const StageInputs<Lanes>& in) noexcept
{
    const auto gains = frameMix();
    const auto firstInput = [&] (int j) { return in.first (lanesOf (frameAt (channels, start + j))); };
    const auto secondInput = [&] (Lanes v, int j)
    {
        std::array<float, N> delayed;
        for (size_t c = 0; c < N; ++c)
            delayed[c] = delayedAt (c, reads[(size_t) j]);
        return in.second (v, lanesOf (delayed));
    };
    const auto finish = [&] (FrameLanes<N> v, int j)
    {
        writeFrame (channels, start + j, frameAt (channels, start + j), outputOf<N> (v, chainLanes.tone, in.level), gains);
    };
    auto& lanes = chainLanes.stages;

    // Frame 0's first stage alone, then the first two stages in lanes:
    // front carries frame j's first stage and frame j - 1's second.
    const auto v0 = processStage (lanes[0], firstInput (0));
    Stage<StagePairLanes<N>> front { pairOf<N> (lanes[0].y, lanes[1].y), pairOf<N> (lanes[0].p, lanes[1].p) };
    auto v01 = processStage (front, pairOf<N> (firstInput (1), secondInput (v0, 0)));

    for (int j = 2; j < count; ++j)
    {
        const auto v2 = processStage (lanes[2], in.third (secondOf<N> (v01)));
        v01 = processStage (front, pairOf<N> (firstInput (j), secondInput (firstOf<N> (v01), j - 1)));
        finish (v2, j - 2);
    }

    lanes[0] = { firstOf<N> (front.y), firstOf<N> (front.p) };
    lanes[1] = { secondOf<N> (front.y), secondOf<N> (front.p) };

    // The last frame's second and third stages, the one before's third.
    const auto v1 = processStage (lanes[1], secondInput (firstOf<N> (v01), count - 1));
    finish (processStage (lanes[2], in.third (secondOf<N> (v01))), count - 2);
    finish (processStage (lanes[2], in.third (v1)), count - 1);
}

// The stages run both channels at once in StereoLanes (one channel as a
// float), their states in lanes over the block; a chunk with no one-sample
// delay runs them staggered, any other frame by frame.
template <size_t N>
void DistortionHighGain::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    ChainLanes<FrameLanes<N>> chainLanes;
    auto& lanes = chainLanes.stages;
    std::array<float, N> toneState;
    for (size_t c = 0; c < N; ++c)
        toneState[c] = tone.state[c];
    chainLanes.tone = lanesOf (toneState);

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

    const auto inputs = beginProcess();
    const StageInputs<FrameLanes<N>> in { inputs.drive, inputs.feedback, 0.5f * (inputs.control[2] + 1.0f) * 0.5f };

    const auto chain = [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        auto v = processStage (lanes[0], in.first (lanesOf (x)));
        v = processStage (lanes[1], in.second (v, lanesOf (delayed)));
        return outputOf<N> (processStage (lanes[2], in.third (v)), chainLanes.tone, in.level);
    };

    ChunkReads reads;
    for (int start = 0; start < numSamples; start += chunkLength)
    {
        const auto count = std::min (chunkLength, numSamples - start);

        if (readAhead (reads, count) && count >= 2)
            runStaggered (channels, start, count, reads, chainLanes, in);
        else
            runChunk (channels, start, count, reads, chain);
    }

    for (size_t s = 0; s < (size_t) numStages; ++s)
    {
        const auto y = channelsOf<N> (lanes[s].y), p = channelsOf<N> (lanes[s].p);
        for (size_t c = 0; c < N; ++c)
            stages[c][s] = { y[c], p[c] };
    }

    const auto toneStates = channelsOf<N> (chainLanes.tone);
    for (size_t c = 0; c < N; ++c)
        tone.state[c] = toneStates[c];
}

void DistortionHighGain::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionHighGain::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
