#include "effects/rack/distortion/kinds/DistortionTubeDrive.h"

namespace
{
// The constants of a tube type: h shifts and widens the plate curve, g shifts
// the grid bias, l scales the input and m the output; then its operating
// point (cathode voltage, plate-current term, 30 Hz high-pass state).
struct Tube
{
    float h, g, l, m;
    float cathodeVoltage, plateCurrent, highPassState;
};

constexpr Tube tubes[] = {
    { 0.3f, 0.6f, 0.2f, 0.015f, 1.6107959f, 0.0016107964f, -138.77563f }, // 12AU7
    { 0.2f, 0.1f, 0.4f, 0.005f, 1.3494617f, 0.0013494621f, -164.88118f }, // 12AT7
    { 0.0f, 0.0f, 1.0f, 0.004f, 1.1655093f, 0.0011655089f, -183.25687f }, // 12AX7
};

constexpr float plateSupply = 300.0f;
constexpr float plateConductance = 1.0e-5f;
constexpr float gridConductance = 5.0e-6f;

// The midpoint step of the cathode RC diverges once k r0 exceeds 2, which a
// low rate with the smallest capacitor reaches (below about 5 kHz); k r0 is
// kept at 1 at most, where the step still settles at once.
constexpr float largestCathodeStep = 1.0f;
} // namespace

DistortionTubeDrive::DistortionTubeDrive()
    : Distortion ({ Control { "Hi-Pass", 0.0f, {} },
                    Control { "Tone", 0.5f, {} },
                    Control { "Tube", 1.0f, { "12AU7", "12AT7", "12AX7" } } })
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionTubeDrive::getControlText (int control, float value) const
{
    if (control == 0)
        return juce::String (19980.0f * value * value * value + 20.0f, 2) + "Hz";

    if (control == 2)
        return listText (control, value);

    return percentText (value);
}

void DistortionTubeDrive::reset() noexcept
{
    Distortion::reset();
    const auto& tube = tubes[tubeType];

    for (size_t c = 0; c < 2; ++c)
    {
        cathodeVoltage[c] = tube.cathodeVoltage;
        plateCurrent[c] = tube.plateCurrent;
        gridCurrent[c] = 0.0f;
        outputHighPass.state[c] = tube.highPassState;
    }

    tone.reset();
    inputHighPass.reset();
}

void DistortionTubeDrive::updateCoefficients() noexcept
{
    updateSharedCoefficients();

    period = (float) (1.0 / sampleRate);
    cathodeResistance = 0.001f;
    cathodeCapacitance = std::pow (10.0f, 7.0f - 2.0f * getControlValue (0));

    tone.setTone (getControlValue (1), sampleRate);
    outputHighPass.setHighPass (DistortionOnePole::prewarp (30.0, sampleRate));

    // +12 dB less the drive, never below unity.
    makeupGain = std::max (1.0f, 3.9810717f / std::max (getDrive(), 1.0e-6f));

    inputHighPass.setHighPassControl (getControlValue (0), sampleRate);

    const auto newType = juce::jlimit (0, 2, listIndex (getChoices (2).size(), getControlValue (2)));

    if (newType != tubeType)
    {
        tubeType = newType;
        reset();
    }

    coefficientsDirty = false;
}

template <size_t N>
void DistortionTubeDrive::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto& tube = tubes[tubeType];
    const auto inputGain = tube.l * in.drive;
    const auto feedbackGain = 2.0f * tube.l * std::sqrt (in.drive) * in.feedback;
    const auto k = std::min (period * cathodeCapacitance, largestCathodeStep / cathodeResistance);
    const auto r0 = cathodeResistance;
    const auto outputGain = tube.m * makeupGain;

    // The delay line takes the stage's output w; the kind puts out -w, which has
    // the input's polarity (the plate voltage falls as the grid rises).
    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> y;

        for (size_t c = 0; c < N; ++c)
        {
            const auto xh = inputHighPass.process (x[c], c);

            const auto i = plateCurrent[c] + gridCurrent[c];
            const auto d = cathodeVoltage[c];
            cathodeVoltage[c] = d + k * (i - r0 * (d + 0.5f * k * (i - r0 * d)));

            // The grid cannot swing beyond the plate supply; a clamp there keeps
            // the grid-current polynomial finite for any input.
            const auto vg = juce::jlimit (-plateSupply, plateSupply,
                                          inputGain * xh - feedbackGain * delayed[c] - cathodeVoltage[c]);

            const auto z = vg + 1.5f + tube.g;
            const auto az = std::abs (z);
            const auto q = z * z + 3.0f * az + 6.0f;
            const auto p = z * q / (az * q + 12.0f);
            auto plate = 200.0f - 100.0f * tube.h - 100.0f * (1.0f + tube.h) * p;

            if (vg > 0.0f)
                plate *= 1.0f - 0.006f * (tube.g + vg);

            float clamp;

            if ((double) vg <= -0.251096833179776)
            {
                clamp = vg;
            }
            else
            {
                const auto vg2 = vg * vg, vg3 = vg2 * vg;
                clamp = -9.449697e-12f * vg3 * vg3 + 8.42395e-6f * vg3 - 0.0006697137f * vg2 + 0.02942225f * vg - 0.22971919f;
            }

            plateCurrent[c] = (plateSupply - plate) * plateConductance;
            gridCurrent[c] = (vg - clamp) * gridConductance;

            y[c] = tone.process (outputHighPass.process (plate, c), c) * outputGain;
        }

        return y;
    }, -1.0f);
}

void DistortionTubeDrive::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionTubeDrive::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
