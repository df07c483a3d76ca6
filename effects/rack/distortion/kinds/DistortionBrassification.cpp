/*
 * Bends a waveform by reading it back through a delay that its own level sets anew for each frame.
 * The driven signal, less the feedback, goes into one ring per channel, and the output is read
 * between two neighbouring ring samples. The channels share a single delay, taken from their
 * average, and a single write position, so the stereo image is not pulled apart.
 */
#include "effects/rack/distortion/kinds/DistortionBrassification.h"

DistortionBrassification::DistortionBrassification()
    : Distortion ({ Control { "Amount", 0.4f, {} }, Control { "Tone", 0.5f, {} }, Control { "Shape", 0.0f, {} } })
{
    reset();
    coefficientsDirty = false;
}

void DistortionBrassification::reset() noexcept
{
    Distortion::reset();
    tone.reset();

    for (auto& ring : rings)
        ring.fill (0.0f);

    writePosition = 0;
}

void DistortionBrassification::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

template <size_t N>
void DistortionBrassification::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto gain = in.drive * 0.25f;
    const auto swing = 1022.0f * in.control[0];
    const auto power = 2.0f * in.control[2] + 1.0f;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> t, y;

        for (size_t c = 0; c < N; ++c)
            t[c] = tone.process (x[c], c) * gain - in.feedback * delayed[c];

        // A power of 1 (Shape at 0) leaves the value as it is.
        const auto shaped = (std::tanh (average (t)) + 1.0f) * 0.5f;
        // The tanh puts shaped within 0 .. 1, so pow never sees a negative base. Silence gives
        // 0.5, not 0: with Amount 0.4 and Shape 0 the delay rests at 0.5 * 408.8 + 1 = 205.4
        // samples, with Shape 1 at 0.125 * 408.8 + 1 = 52.1.
        const auto delay = clampOrLow ((power == 1.0f ? shaped : std::pow (shaped, power)) * swing + 1.0f, 1.0f, 1023.0f);
        const auto whole = (int) delay;
        const auto fraction = delay - (float) whole;

        for (size_t c = 0; c < N; ++c)
        {
            auto& ring = rings[c];
            // Both reads come before the write, so a delay of 1 is the previous frame, the
            // shortest one available. The mask also wraps negative positions: 3 - 10 = -7 becomes
            // 1017.
            const auto a = ring[(size_t) ((writePosition - whole) & ringMask)];
            const auto b = ring[(size_t) ((writePosition - whole - 1) & ringMask)];
            ring[(size_t) writePosition] = t[c];
            y[c] = b * fraction + a * (1.0f - fraction);
        }

        writePosition = (writePosition + 1) & ringMask;
        return y;
    });
}

void DistortionBrassification::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionBrassification::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
