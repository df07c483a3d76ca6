/*
 * Sends each sample through a high-pass, the drive gain, one memoryless curve and a tone filter,
 * in that order. Both process calls end in processChannels, which differs only in its channel
 * count N. The curve is picked once per call from the Shape control, so it holds for the whole
 * block. Feedback comes from the delayed frame that runFrames passes in and is subtracted just
 * ahead of the curve.
 */
#include "effects/rack/distortion/kinds/DistortionMultiple.h"

#include "core/dsp/VectorOps.h"
#include "effects/rack/distortion/Arctangent.h"

DistortionMultiple::DistortionMultiple()
    : Distortion ({ Control { "Hi-Pass", 0.0f, {} },
                    Control { "Tone", 0.5f, {} },
                    Control { "Shape", 0.0f, { "tanh", "atan", "sine", "square", "rectifier", "WK", "foldover" } } })
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionMultiple::getControlText (int control, float value) const
{
    if (control == 0)
        return highPassText (value);

    if (control == 2)
        return listText (control, value);

    return percentText (value);
}

void DistortionMultiple::reset() noexcept
{
    Distortion::reset();
    highPass.reset();
    tone.reset();
}

void DistortionMultiple::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    highPass.setHighPassControl (getControlValue (0), sampleRate);
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

int DistortionMultiple::curveFor (float shapeControl) noexcept
{
    // Negative and too large indices both become numCurves, so processChannels has a single value
    // to test.
    const auto curve = listIndex (numCurves, shapeControl);
    return juce::isPositiveAndBelow (curve, (int) numCurves) ? curve : (int) numCurves;
}

// The reflection at +-1 repeats every 4: fold the distance from -1 into one
// period, so that a huge value costs no more than a small one.
float DistortionMultiple::foldover (float v) noexcept
{
    if (std::abs (v) <= 1.0f)
        return v;

    auto u = std::fmod (v + 1.0f, 4.0f);

    // fmod keeps the sign of its first argument, so a v below -1 needs one period added: -1.5
    // gives u = -0.5, then 3.5, and returns -0.5.
    if (u < 0.0f)
        u += 4.0f;

    return u <= 2.0f ? u - 1.0f : 3.0f - u;
}

float DistortionMultiple::shape (int curve, float v) noexcept
{
    switch (curve)
    {
        case tanhCurve:      return pyx::vec::tanhOf (v);
        case atanCurve:      return pyx::fx::arctangent (v) * 0.63661975f;
        case sineCurve:      return std::sin (v);
        case squareCurve:    return juce::jlimit (-1.0f, 1.0f, v);
        case rectifierCurve: return std::min (std::abs (v), 1.0f);
        case wkCurve:
        {
            // sqrt needs the magnitude, and copysign puts the sign back, which keeps the curve
            // odd. The mix is 5% root and 95% input: 0.25 gives 0.2625 and, after the last factor,
            // about 0.261.
            const auto root = std::copysign (std::sqrt (std::abs (v)), v);
            return juce::jlimit (-2.0f, 2.0f, ((root - v) * 0.05f + v) * 0.99375f);
        }
        default:             return foldover (v);
    }
}

template <size_t N>
void DistortionMultiple::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto curve = curveFor (in.control[2]);

    // A shape outside the list leaves the samples and every state as they are.
    if (curve == numCurves)
        return;

    const auto k = (curve == wkCurve ? 0.5f : 2.0f) * in.feedback;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> y;

        for (size_t c = 0; c < N; ++c)
        {
            // Drive acts on the filtered input alone; the delayed term joins after it, scaled only
            // by k.
            const auto v = highPass.process (x[c], c) * in.drive - k * delayed[c];
            y[c] = tone.process (shape (curve, v), c);
        }

        return y;
    });
}

void DistortionMultiple::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionMultiple::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
