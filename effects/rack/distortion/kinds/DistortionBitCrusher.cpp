/*
 * Crushes a signal in amplitude and in time. Each frame passes drive and feedback, the limit to -1
 * .. 1, the bit reduction, the saturation, the sample hold and last the tone filter. The two
 * counters are shared by the channels and advance once per frame, so left and right step together;
 * stereo therefore has to go through processStereo, not through two calls of process.
 */
#include "effects/rack/distortion/kinds/DistortionBitCrusher.h"

namespace
{
juce::StringArray bitDepthNames()
{
    juce::StringArray names;

    // The index of a name equals the number of dropped bits: 0 is 16 bits, 14 is 2 bits.
    for (int bits = 16; bits >= 2; --bits)
        names.add (juce::String (bits) + " bits");

    return names;
}
} // namespace

DistortionBitCrusher::DistortionBitCrusher()
    : Distortion ({ Control { "Depth", 0.0f, bitDepthNames() }, Control { "Tone", 0.5f, {} }, Control { "Rate", 0.0f, {} } })
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionBitCrusher::getControlText (int control, float value) const
{
    return control == 0 ? listText (control, value) : percentText (value);
}

void DistortionBitCrusher::reset() noexcept
{
    Distortion::reset();
    quantiseCounter = 0;
    heldQuantised = {};
    holdCounter = 0;
    heldOutput = {};
    tone.reset();
}

void DistortionBitCrusher::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    // Depth 0.5 drops 7 bits; only a full 1.0 reaches 14.
    droppedBits = juce::jlimit (0, 14, (int) std::floor (14.0f * getControlValue (0)));
    saturationSwitch = 0.2f;
    saturation = 0.49382716f;
    const auto rate = getControlValue (2);
    // The square gives short holds more of the control's travel: Rate 0.5 gives floor (49.75) + 1
    // = 50 samples, Rate 1 gives 200.
    holdLength = juce::jlimit (1, 200, (int) std::floor (199.0f * rate * rate) + 1);
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

// The mask is built unsigned: shifting a negative number left is undefined.
float DistortionBitCrusher::quantise (float r, int bits) noexcept
{
    const auto mask = (int) (~0u << (unsigned) bits);
    // With 4 bits dropped, 0.5 becomes 16383, then 16368, and returns as about 0.4995.
    return (float) ((int) (r * 32767.0f) & mask) * (1.0f / 32767.0f);
}

template <size_t N>
void DistortionBitCrusher::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto k = 2.0f * in.feedback;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> r;

        // The limit has to come before quantise, which converts to an integer, and saturate, which
        // maps -1 .. 1 onto itself.
        for (size_t c = 0; c < N; ++c)
            r[c] = clampOrLow (x[c] * in.drive - k * delayed[c], -1.0f, 1.0f);

        if (saturationSwitch > 0.0f)
        {
            if (droppedBits > 0)
            {
                // The counter is compared before it is raised, so a new value is taken every
                // droppedBits + 1 frames: with 3 bits dropped, three frames repeat the old value
                // and the fourth takes a new one. Dropping bits thus lowers the rate as well.
                if (quantiseCounter++ >= droppedBits)
                {
                    quantiseCounter = 0;

                    for (size_t c = 0; c < N; ++c)
                        heldQuantised[c] = quantise (r[c], droppedBits);
                }

                for (size_t c = 0; c < N; ++c)
                    r[c] = saturate (saturate (heldQuantised[c]));
            }
            else
            {
                for (size_t c = 0; c < N; ++c)
                    r[c] = saturate (r[c]);
            }
        }

        // With a holdLength of 3 the counter reaches 1 and 2 on held frames and 3 on the frame
        // that takes a new value. A length of 1 never holds.
        if (++holdCounter < holdLength)
        {
            for (size_t c = 0; c < N; ++c)
                r[c] = heldOutput[c];
        }
        else
        {
            for (size_t c = 0; c < N; ++c)
                heldOutput[c] = r[c];

            holdCounter = 0;
        }

        for (size_t c = 0; c < N; ++c)
            r[c] = tone.process (r[c], c);

        return r;
    });
}

void DistortionBitCrusher::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionBitCrusher::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
