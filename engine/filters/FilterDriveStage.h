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

    // g k5 (e - P) for a drive voltage e above the knee.
    StereoLanes gridStepAbove (StereoLanes e) const noexcept
    {
        const auto* c = gridStep;
        const StereoLanes e3 = e * e * e;
        return e3 * (c[0] * e3 - c[1]) + ((c[2] * e + c[3]) * e + c[4]);
    }
};

forcedinline StereoLanes FilterDriveStage::processSample (StereoLanes x) noexcept
{
    const StereoLanes e = inputGain * x - y;

    // The plate voltage, 200 - 100 T (e + 1.5), bent down above e = 0.
    const StereoLanes bend = select (e > 0.0f, 1.0f - 0.006f * e, 1.0f);
    const StereoLanes V = (200.0f - 100.0f * rationalTanh (e + 1.5f)) * bend;

    const StereoLanes grid = select (e <= kneeFloat, 0.0f, gridStepAbove (e));
    y = y + (((plateRest - plateStep * V) - biasLeak * y) + grid);

    const StereoLanes z = hpB0 * V + hpState;
    hpState = hpB1 * V - hpA1 * z;
    return z * (0.005f * outputGain);
}
