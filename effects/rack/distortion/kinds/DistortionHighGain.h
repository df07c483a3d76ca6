#pragma once

#include "core/dsp/StereoLanes.h"
#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Guitar Combo": three nonlinear RC stages (the drive and feedback enter
// before the second), the tone filter and an output arctangent scaled by
// "Level". "HP" moves the stages' corner over a fifty-fold range.
class DistortionHighGain : public Distortion
{
public:
    static constexpr int numStages = 3;

    DistortionHighGain();

    juce::String getName() const override { return "Guitar Combo"; }
    juce::String getCategory() const override { return "Analog Modeling"; }
    juce::String getShortId() const override { return "COMBO"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // v (|v| + 4) / ((|v| + 4) |v| + 0.3): slope 13.3 at 0, limits +-1; on
    // a float or on both channels in StereoLanes. v is first limited to
    // +-1e18, where the curve is 1 to float precision, so that no product can
    // overflow (NaN stays NaN).
    template <typename T>
    static T saturate (T v) noexcept
    {
        return curve (limited (v));
    }

protected:
    void updateCoefficients() noexcept override;

private:
    // A stage's two states, per channel in `stages`; in lanes while a block
    // runs (ChainLanes), two stages side by side in a staggered chunk.
    template <typename T>
    struct Stage
    {
        T y = 0.0f, p = 0.0f;
    };

    // The curve itself, for v within +-1e18.
    template <typename T>
    static T curve (T x) noexcept
    {
        using std::abs;
        const auto a = abs (x) + T (4.0f);
        return x * a / (a * abs (x) + T (0.3f));
    }

    static float limited (float v) noexcept { return std::clamp (v, -1.0e18f, 1.0e18f); }
    static StereoLanes limited (StereoLanes v) noexcept { return min (StereoLanes (1.0e18f), max (StereoLanes (-1.0e18f), v)); }

    // What the stages take in, from the block's inputs: the first the frame's
    // input (limited; the later ones' inputs are within +-(drive + feedback),
    // the stages' outputs and the delayed output being within +-1, and past
    // 1e8 the curve is +-1 anyway), the second the first's output and the
    // delayed output, the third the second's output.
    template <typename T>
    struct StageInputs
    {
        T drive, feedback;
        float level;

        T first (T x) const noexcept { return limited (T (4.0f) * x); }
        T second (T v, T delayed) const noexcept { return drive * v - feedback * delayed; }
        T third (T v) const noexcept { return T (4.0f) * v; }
    };

    template <typename T>
    T processStage (Stage<T>& stage, T s) const noexcept;

    // The stages' and the tone filter's states in lanes while a block runs.
    template <typename T>
    struct ChainLanes
    {
        std::array<Stage<T>, numStages> stages;
        T tone;
    };

    // The tone filter and the output arctangent on the last stage's output,
    // both channels in lanes.
    template <size_t N, typename Lanes>
    std::array<float, N> outputOf (Lanes v, Lanes& toneState, float level) const noexcept;

    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    // A chunk's three stages staggered: each frame's first stage runs beside
    // the previous frame's second and the one before's third, the first two
    // side by side in lanes, so the three recurrences overlap. The delayed
    // value enters the second stage, a frame behind, which gives the frames
    // as they come one by one while no delay is a single sample (readAhead).
    template <size_t N, typename Lanes>
    void runStaggered (const std::array<float*, N>& channels, int start, int count, const ChunkReads& reads,
                       ChainLanes<Lanes>& lanes, const StageInputs<Lanes>& in) noexcept;

    float period = 1.0f / 44100.0f, transconductance = 0.0f, leak = 0.0f;
    std::array<std::array<Stage<float>, numStages>, 2> stages {};
    DistortionOnePole tone;
};
