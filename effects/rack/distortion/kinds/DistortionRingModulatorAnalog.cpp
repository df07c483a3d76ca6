/*
 * Multiplies the input by a sine through four evaluations of a diode curve, then filters the
 * result. updateCoefficients turns the Rate control into a frequency, and processChannels turns
 * that into a phase step per sample. The channels of a frame share one carrier value. phase
 * carries the oscillator from one call to the next.
 */
#include "effects/rack/distortion/kinds/DistortionRingModulatorAnalog.h"

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// A diode: off below lo, a quadratic knee up to hi, then a straight line.
struct Diode
{
    // half equals w / 2, the knee's value at hi, and the knee's slope reaches 1 there, so the line
    // continues without a jump or kink. A width of 0.5 gives lo = -0.7, hi = 0.7, w = 1.4 and half
    // = 0.7.
    explicit Diode (float width) noexcept
        : lo (-0.2f - width), hi (width + 0.2f), w (hi - lo), half (w * w * 0.5f / w) {}

    float operator() (float u) const noexcept
    {
        if (u <= lo)
            return 0.0f;

        if (u <= hi)
            return (u - lo) * (u - lo) * 0.5f / w;

        return u - hi + half;
    }

    float lo, hi, w, half;
};
} // namespace

DistortionRingModulatorAnalog::DistortionRingModulatorAnalog()
    : Distortion ({ Control { "Diode", 0.5f, {} }, Control { "Tone", 0.5f, {} }, Control { "Rate", 0.0f, {} } })
{
    reset();
    coefficientsDirty = false;
}

float DistortionRingModulatorAnalog::carrierFrequency (float rate) noexcept
{
    return std::pow (200.0f, 2.1f * rate - 0.4f);
}

juce::String DistortionRingModulatorAnalog::getControlText (int control, float value) const
{
    if (control == 0 || control == 1)
        return percentText (value);

    return juce::String (carrierFrequency (value), 2) + " Hz";
}

void DistortionRingModulatorAnalog::reset() noexcept
{
    Distortion::reset();
    phase = 0.0f;
    tone.reset();
}

void DistortionRingModulatorAnalog::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    frequency = carrierFrequency (getControlValue (2));
    carrierAmplitude = 1.0f;
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

// The ring's four terms are paired so that a zero carrier or a zero signal
// gives exactly 0: D(c+v) - D(c-v) and D(-v-c) - D(v-c) each cancel then.
template <size_t N>
void DistortionRingModulatorAnalog::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto increment = (float) ((double) (frequency * twoPi) / sampleRate);
    const auto k = std::min (in.feedback, 0.5f) * 0.99f;
    const Diode diode (in.control[0]);

    runFrames (channels, numSamples, [&] (int i, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        auto angle = phase + (float) i * increment;

        // The turn is taken off phase itself, so the later frames of the block stay wrapped too.
        // With phase 0 and an increment of 1, frame 7 has angle 7; phase becomes about -6.28 and
        // the angle 0.72.
        if (angle > twoPi)
        {
            phase -= twoPi;
            angle = (float) i * increment + phase;
        }

        const auto carrier = std::sin (angle) * carrierAmplitude;
        std::array<float, N> y;

        for (size_t c = 0; c < N; ++c)
        {
            const auto v = x[c] * in.drive - k * delayed[c];
            // While all four arguments lie in the knee, the squares cancel down to 4 * carrier * v
            // / w, a pure product: carrier 0.2, v 0.1 and w 1.4 give 0.057.
            const auto ring = (diode (carrier + v) - diode (carrier - v)) + (diode (-v - carrier) - diode (v - carrier));
            y[c] = tone.process (ring, c);
        }

        return y;
    });

    // The frames read phase as the block's starting angle, so it moves on only after the last one.
    if (numSamples > 0)
        phase += (float) numSamples * increment;
}

void DistortionRingModulatorAnalog::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionRingModulatorAnalog::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
