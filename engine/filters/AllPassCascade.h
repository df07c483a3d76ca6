#pragma once

#include "core/dsp/Float4.h"
#include "engine/filters/PYX1FilterCommon.h"

#include <cstring>

// Marks a model's block function, compiled for several processors, to take
// in everything it calls that has a body in sight, so that the coefficient
// policy's loop and the cascade run with the instructions of the processor.
#if defined(__GNUC__) || defined(__clang__)
 #define PYX_ALL_PASS_BLOCK __attribute__ ((flatten))
#else
 #define PYX_ALL_PASS_BLOCK
#endif

// A cascade of first-order all-pass sections sharing one coefficient, with
// feedback from the last section's previous output to the cascade input.
namespace allPassCascade
{
// The section coefficient for a cutoff, without tangent warping.
inline float coefficient (float cutoff, float sampleRate) noexcept
{
    const float w = cutoff * SynthFilter::pi / sampleRate;
    return (1.0f - w) / (1.0f + w);
}

// The feedback gain: none at resonance 0.025, -0.9999 at 40.
inline float feedback (float resonance) noexcept
{
    return normalisedResonance (resonance) * -0.9999f;
}

// Runs one sample of both channels through numSections sections and returns
// the last one's output.
inline StereoLanes processSections (StereoLanes v, StereoLanes* inputHistory, StereoLanes* outputHistory,
                                    int numSections, float coefficient) noexcept
{
    for (int k = 0; k < numSections; ++k)
    {
        // The bracket is known from the previous sample, so only one multiply
        // and one add lie on the chain through the sections.
        const StereoLanes y = coefficient * v + (coefficient * outputHistory[k] - inputHistory[k]);
        inputHistory[k] = v;
        outputHistory[k] = y;
        v = y;
    }
    return v;
}

// Runs one sample of both channels through the whole cascade, feedback
// included, and returns the last section's output.
inline StereoLanes processSample (StereoLanes x, StereoLanes* inputHistory, StereoLanes* outputHistory, int numPoles,
                                  float coefficient, float feedback) noexcept
{
    return processSections (feedback * outputHistory[numPoles - 1] + x, inputHistory, outputHistory, numPoles,
                            coefficient);
}

#if PYX_STEREO_LANES_SSE2 && PYX_FLOAT4_SSE2
// The cascade cut into a leading and a lagging part that run side by side in
// the four lanes of one register: lanes 0 and 1 take a sample through the
// leading sections while lanes 2 and 3 take the previous sample through the
// lagging ones. The feedback does not wait for the lagging part: with one
// coefficient c, m lagging sections turn their input u into
//     c^m * u + sum over them (j = 0 .. m-1) of c^(m-1-j) * (c * y1_j - v1_j)
// (y1 and v1 each section's previous output and input), and the sum is known
// once the lagging part has taken the previous sample. So only the leading
// part lies on the chain from one sample to the next. The lagging part is
// the shorter by one or two sections, so that its sum is ready when the
// leading part's output arrives.
//
// It works on copies of the histories, side by side in pairs, made at the
// start of a block and written back, brought level again, at its end. The
// few values carried from one sample to the next are kept apart, in Carry,
// so that they can stay in registers through the block.
template <int maxPoles>
class SplitCascade
{
    using Float4 = pyx::simd::Float4;

public:
    // Fewer sections save less than the split costs.
    static constexpr int minPoles = 8;

    struct Carry
    {
        // Lanes 0 and 1: the leading part's output and the lagging part's
        // sum, both of the previous sample.
        Float4 leadingOutput, laggingSum;
        // The feedback gain times c^m, in two parts (see splitGain), of the
        // coefficient that made the previous sample's output.
        float loopGain, loopGainRest;
        float previousCoefficient;
        bool started;
    };

    SplitCascade (const StereoLanes* inputHistory, const StereoLanes* outputHistory, int numPoles) noexcept
        : numLagging ((numPoles - 1) / 2), numLeading (numPoles - numLagging)
    {
        for (int k = 0; k < numLeading; ++k)
        {
            const bool paired = k < numLagging;
            inputs[k] = pair (native (inputHistory[k]), native (paired ? inputHistory[numLeading + k] : StereoLanes()));
            outputs[k] = pair (native (outputHistory[k]), native (paired ? outputHistory[numLeading + k] : StereoLanes()));
        }
    }

    // The carry at the start of a block. With no leading output yet, the
    // first sample's feedback comes from the last section's output alone.
    Carry start (const StereoLanes* outputHistory, float initialCoefficient, float initialFeedback) noexcept
    {
        Carry carry { Float4(), native (outputHistory[numLeading + numLagging - 1]), 0.0f, 0.0f, initialCoefficient,
                      false };
        setCoefficients (initialCoefficient, initialFeedback, carry);
        return carry;
    }

    // To be called whenever the coefficient or the feedback changes, before
    // the sample that takes them.
    void setCoefficients (float newCoefficient, float newFeedback, Carry& carry) noexcept
    {
        coefficient = newCoefficient;
        feedback = newFeedback;
        // The previous sample's output still comes from the old coefficient.
        const double previousPower = power;
        power = 1.0;
        double square = newCoefficient;
        for (int e = numLagging; e > 0; e >>= 1, square *= square)
            if ((e & 1) != 0)
                power *= square;
        splitGain (power, laggingGain, laggingGainRest);
        splitGain (previousPower * newFeedback, carry.loopGain, carry.loopGainRest);
        splitGain (power * newFeedback, nextLoopGain, nextLoopGainRest);
    }

    forcedinline StereoLanes processSample (StereoLanes x, Carry& carry) noexcept
    {
        if (! carry.started)
        {
            carry.started = true;
            return step<true> (x, carry);
        }
        return step<false> (x, carry);
    }

    // Takes the lagging part through the block's last sample and writes the
    // histories back.
    void finish (StereoLanes* inputHistory, StereoLanes* outputHistory, const Carry& carry) const noexcept
    {
        for (int k = 0; k < numLeading; ++k)
        {
            inputHistory[k] = lanes (inputs[k]);
            outputHistory[k] = lanes (outputs[k]);
        }
        for (int k = 0; k < numLagging; ++k)
        {
            inputHistory[numLeading + k] = lanes (upperLanes (inputs[k]));
            outputHistory[numLeading + k] = lanes (upperLanes (outputs[k]));
        }
        if (carry.started)
            processSections (lanes (carry.leadingOutput), inputHistory + numLeading, outputHistory + numLeading,
                             numLagging, carry.previousCoefficient);
    }

private:
    // On a block's first sample the lagging part has nothing to catch up
    // with: it stands where the block found it.
    template <bool first>
    forcedinline StereoLanes step (StereoLanes x, Carry& carry) noexcept
    {
        const Float4 c = coefficient;
        const Float4 laneCoefficients = first ? c : pair (c, carry.previousCoefficient);
        carry.previousCoefficient = coefficient;

        // The cascade input: x plus the feedback gain times the previous
        // sample's output, c^m * leadingOutput + laggingSum.
        const Float4 u = carry.leadingOutput;
        const Float4 input = Float4 (feedback) * carry.laggingSum
                             + (Float4 (carry.loopGain) * u + (Float4 (carry.loopGainRest) * u + native (x)));

        Float4 v = pair (input, u);
        Float4 sum;
        for (int k = 0; k < numLagging; ++k)
        {
            const Float4 bracket = laneCoefficients * outputs[k] - inputs[k];
            const Float4 y = laneCoefficients * v + bracket;
            // Lanes 2 and 3: the bracket each lagging section takes into
            // this sample.
            const Float4 next = first ? bracket : c * y - v;
            sum = sum * c + next;
            inputs[k] = first ? keepLagging (v, inputs[k]) : v;
            outputs[k] = first ? keepLagging (y, outputs[k]) : y;
            v = y;
        }
        // The leading part's own last sections; lanes 2 and 3 of their
        // slots are idle.
        for (int k = numLagging; k < numLeading; ++k)
        {
            const Float4 y = laneCoefficients * v + (laneCoefficients * outputs[k] - inputs[k]);
            inputs[k] = v;
            outputs[k] = y;
            v = y;
        }
        carry.leadingOutput = v;
        carry.laggingSum = upperLanes (sum);
        carry.loopGain = nextLoopGain;
        carry.loopGainRest = nextLoopGainRest;
        return lanes (Float4 (laggingGain) * v + (Float4 (laggingGainRest) * v + carry.laggingSum));
    }

    // A gain in two parts, the second holding what rounding the first to a
    // float leaves out: a loop gain off by a rounding step would shift the
    // decay near full resonance.
    static void splitGain (double gain, float& high, float& rest) noexcept
    {
        high = (float) gain;
        rest = (float) (gain - (double) high);
    }

    // A pair in lanes 0 and 1; lanes 2 and 3 are left as they come.
    static Float4 native (StereoLanes v) noexcept
    {
        Float4 n;
        std::memcpy (static_cast<void*> (&n), &v, sizeof (n));
        return n;
    }

    static StereoLanes lanes (Float4 n) noexcept
    {
        StereoLanes v;
        std::memcpy (static_cast<void*> (&v), &n, sizeof (n));
        return v;
    }

    // Lanes 0 and 1 of low, then lanes 0 and 1 of high.
    static Float4 pair (Float4 low, Float4 high) noexcept { return Float4 (_mm_movelh_ps (low.v, high.v)); }

    // Lanes 2 and 3 moved down to 0 and 1.
    static Float4 upperLanes (Float4 x) noexcept { return Float4 (_mm_movehl_ps (x.v, x.v)); }

    // Lanes 0 and 1 of update, lanes 2 and 3 of old.
    static Float4 keepLagging (Float4 update, Float4 old) noexcept
    {
        return Float4 (_mm_shuffle_ps (update.v, old.v, _MM_SHUFFLE (3, 2, 1, 0)));
    }

    static_assert (sizeof (StereoLanes) == sizeof (Float4));
    static constexpr size_t numSlots = (size_t) (maxPoles + 2) / 2;

    Float4 inputs[numSlots], outputs[numSlots];
    double power = 1.0;
    // laggingGain is c^m in two parts; nextLoopGain the feedback gain times
    // it, the carry's loop gain from the next sample on.
    float coefficient = 0.0f, feedback = 0.0f;
    float laggingGain = 1.0f, laggingGainRest = 0.0f, nextLoopGain = 0.0f, nextLoopGainRest = 0.0f;
    const int numLagging, numLeading;
};
#endif

// Runs a block through the cascade. run (step, afterRefresh) is to run the
// block coefficient policy around the per-sample step; coefficient and
// feedback are read as the policy refreshes them.
template <int maxPoles, typename RunPolicy>
forcedinline void processBlock (StereoLanes* inputHistory, StereoLanes* outputHistory, int numPoles,
                                const float& coefficient, const float& feedback, RunPolicy&& run)
{
#if PYX_STEREO_LANES_SSE2 && PYX_FLOAT4_SSE2
    if (numPoles >= SplitCascade<maxPoles>::minPoles)
    {
        SplitCascade<maxPoles> split (inputHistory, outputHistory, numPoles);
        auto carry = split.start (outputHistory, coefficient, feedback);
        run ([&] (StereoLanes x) { return split.processSample (x, carry); },
             [&] { split.setCoefficients (coefficient, feedback, carry); });
        split.finish (inputHistory, outputHistory, carry);
        return;
    }
#endif
    run ([&] (StereoLanes x)
         { return processSample (x, inputHistory, outputHistory, numPoles, coefficient, feedback); },
         [] {});
}
} // namespace allPassCascade
