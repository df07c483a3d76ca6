#pragma once

#include "core/dsp/StereoLanes.h"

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

private:
    void updateGains() noexcept;
    StereoLanes processSample (StereoLanes x) noexcept;
};
