#pragma once

#include "core/dsp/StereoLanes.h"
#include "engine/filters/FilterShapers.h"

#include <juce_core/juce_core.h>

#include <cmath>

// The saturating drive that follows a filter slot's model: a valve-like
// stage with a slowly moving bias and a 30 Hz high-pass on its output, for
// both channels of a slot at once (each with its own states). amount is in
// dB (0..40); set gainsDirty after changing it.
//
// The bias y follows dy/dt = k2 (u - k1 y), u being the sum of the stage's
// plate and grid currents, by a midpoint step per sample. The step is taken
// as soon as a sample's currents are known, at the end of that sample, so y
// always holds the bias the coming sample runs at; the currents themselves
// are never stored.
class FilterDriveStage
{
public:
    // Puts the states at their rest values and sets the time step and the
    // output high-pass for sampleRate (done at every note start).
    void prepare (double newSampleRate) noexcept;

    // Drives both channels in place; does nothing unless active. right may
    // be null: then only left is driven (through the left channel's states).
    void processStereo (float* left, float* right, int numSamples) noexcept;

    // Drives a single channel in place, through the left channel's states.
    void process (float* samples, int numSamples) noexcept { processStereo (samples, nullptr, numSamples); }

    double sampleRate = 0.0;
    bool active = true;
    bool gainsDirty = true;
    float amount = 0.0f;     // dB
    float inputGain = 0.0f;
    float outputGain = 0.0f;
    StereoLanes y = restBias; // bias voltage of the coming sample
    float timeStep = 0.0f;   // 1 / sampleRate
    float hpA1 = 0.0f, hpB0 = 0.0f, hpB1 = 0.0f;
    StereoLanes hpState = restHighPassState;

    // Circuit constants.
    static constexpr float k1 = 0.001f;
    static constexpr float k2 = 100000.0f;
    static constexpr float k3 = 300.0f;
    static constexpr float k4 = 0.00001f;
    static constexpr float k5 = 0.000005f;

    // Rest values of the states.
    static constexpr float restBias = 1.165527f;
    static constexpr float restCurrentA = 0.001165505f;
    static constexpr float restCurrentB = 0.0f;
    static constexpr float restHighPassState = -183.0605f;

    // Recomputes the input and output gains from amount when gainsDirty.
    void updateGainsIfDirty() noexcept;

    // One sample of both channels, with the gains as they are.
    StereoLanes processSample (StereoLanes x) noexcept;

    // Two stages' samples side by side, with their gains as they are: the
    // first stage's pair in the low lanes, the second's in the high, each
    // with its own states, which the stages get back from part ().
    class Joined;

private:
    // The knee of the grid current, in double precision, and the largest
    // float at or below it: a float e lies at or below the knee exactly when
    // it lies at or below kneeFloat.
    static constexpr double knee = -0.251096833179776;
    static inline const float kneeFloat = []
    {
        const auto rounded = (float) knee;
        return (double) rounded > knee ? std::nextafter (rounded, -1.0f) : rounded;
    }();

    // The bias step is y + g (u - k1 y), g = h (1 - k1 h / 2) with
    // h = k2 timeStep, and u = k4 (k3 - V) + k5 (e - P) the plate and grid
    // currents: y + (g k4 k3 - g k4 V - g k1 y) + g k5 (e - P), the last term
    // a polynomial in e above the knee (gridStep holds its coefficients).
    float plateStep = 0.0f, plateRest = 0.0f, biasLeak = 0.0f;
    float gridStep[5] {};

    // One sample in the lanes of Lanes, with the constants of c (a stage, or
    // the same constants in lanes) and the states y and hpState.
    template <typename Lanes, typename Constants>
    static Lanes step (const Constants& c, Lanes& y, Lanes& hpState, Lanes x) noexcept;
};

template <typename Lanes, typename Constants>
forcedinline Lanes FilterDriveStage::step (const Constants& c, Lanes& y, Lanes& hpState, Lanes x) noexcept
{
    const Lanes e = c.inputGain * x - y;

    // The plate voltage, 200 - 100 T (e + 1.5), bent down above e = 0.
    const Lanes bend = select (e > 0.0f, 1.0f - 0.006f * e, 1.0f);
    const Lanes V = (200.0f - 100.0f * rationalTanh (e + 1.5f)) * bend;

    // g k5 (e - P) above the knee.
    const auto* g = c.gridStep;
    const Lanes e3 = e * e * e;
    const Lanes gridAbove = e3 * (g[0] * e3 - g[1]) + ((g[2] * e + g[3]) * e + g[4]);
    const Lanes grid = select (e <= kneeFloat, 0.0f, gridAbove);
    y = y + (((c.plateRest - c.plateStep * V) - c.biasLeak * y) + grid);

    const Lanes z = c.hpB0 * V + hpState;
    hpState = c.hpB1 * V - c.hpA1 * z;
    return z * (0.005f * c.outputGain);
}

forcedinline StereoLanes FilterDriveStage::processSample (StereoLanes x) noexcept
{
    return step (*this, y, hpState, x);
}

class FilterDriveStage::Joined
{
public:
    Joined (FilterDriveStage& firstStage, FilterDriveStage& secondStage) noexcept
        : first (firstStage), second (secondStage)
    {
        const auto join = [] (float a, float b) { return DualStereoLanes (a, b); };
        inputGain = join (first.inputGain, second.inputGain);
        outputGain = join (first.outputGain, second.outputGain);
        plateStep = join (first.plateStep, second.plateStep);
        plateRest = join (first.plateRest, second.plateRest);
        biasLeak = join (first.biasLeak, second.biasLeak);
        hpA1 = join (first.hpA1, second.hpA1);
        hpB0 = join (first.hpB0, second.hpB0);
        hpB1 = join (first.hpB1, second.hpB1);
        for (int i = 0; i < 5; ++i)
            gridStep[i] = join (first.gridStep[i], second.gridStep[i]);
        y = { first.y, second.y };
        hpState = { first.hpState, second.hpState };
    }

    forcedinline DualStereoLanes processSample (DualStereoLanes x) noexcept { return step (*this, y, hpState, x); }

    void part() noexcept
    {
        first.y = y.low();
        second.y = y.high();
        first.hpState = hpState.low();
        second.hpState = hpState.high();
    }

    DualStereoLanes inputGain, outputGain, plateStep, plateRest, biasLeak, hpA1, hpB0, hpB1;
    DualStereoLanes gridStep[5];

private:
    FilterDriveStage& first;
    FilterDriveStage& second;
    DualStereoLanes y, hpState;
};
