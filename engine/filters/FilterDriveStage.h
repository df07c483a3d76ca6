#pragma once

#include "core/dsp/StereoLanes.h"
#include "engine/filters/FilterShapers.h"

#include <juce_core/juce_core.h>

#include <cmath>

// The saturating drive that follows a filter slot's model: a valve-like
// stage with a slowly moving bias and a 30 Hz high-pass on its output, for
// both channels of a slot at once (each with its own states). amount is in
// dB (0..40); set gainsDirty after changing it.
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
    StereoLanes y = restBias;      // bias voltage
    float timeStep = 0.0f;         // 1 / sampleRate
    StereoLanes currentA = restCurrentA;
    StereoLanes currentB = restCurrentB;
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

    // Grid current of the stage for a drive voltage e above the knee.
    static StereoLanes gridCurrentCurve (StereoLanes e) noexcept
    {
        const StereoLanes e2 = e * e;
        const StereoLanes e3 = e2 * e;
        const StereoLanes e6 = e3 * e3;
        return -0.000000000009449697f * e6 + 0.00000842395f * e3 - 0.000669713714f * e2
             + 0.0294222496f * e - 0.229719192f;
    }
};

forcedinline StereoLanes FilterDriveStage::processSample (StereoLanes x) noexcept
{
    // Midpoint step of dy/dt = k2 (u - k1 y).
    const StereoLanes u = currentA + currentB;
    const float h = k2 * timeStep;
    const StereoLanes t1 = ((u - k1 * y) * h * 0.5f + y) * k1;
    const StereoLanes yNext = (u - t1) * h + y;

    const StereoLanes e = inputGain * x - yNext;
    const StereoLanes shaped = 200.0f - 100.0f * rationalTanh (e + 1.5f);
    const StereoLanes V = select (e > 0.0f, shaped * (1.0f - 0.006f * e), shaped);

    const StereoLanes P = select (e <= kneeFloat, e, gridCurrentCurve (e));
    currentA = (k3 - V) * k4;
    currentB = (e - P) * k5;

    const StereoLanes z = hpB0 * V + hpState;
    hpState = hpB1 * V - hpA1 * z;
    y = yNext;
    return z * 0.005f * outputGain;
}

