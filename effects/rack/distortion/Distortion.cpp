/*
 * Holds what the distortion kinds share: input storage, the gliding feedback delay and the value
 * texts. Setters store inputs and mark the coefficients stale; beginProcess brings them up to date
 * and returns one snapshot of the inputs. readAhead then works out the delay positions that the
 * header's frame templates read.
 */
#include "effects/rack/distortion/Distortion.h"

namespace
{
// Only ever sets changed, so one flag can collect the result of several calls.
void storeIfChanged (std::atomic<float>& input, float value, bool& changed) noexcept
{
    if (input.load (std::memory_order_relaxed) != value)
    {
        input.store (value, std::memory_order_relaxed);
        changed = true;
    }
}
} // namespace

Distortion::Distortion (std::array<Control, numControls> kindControls) : controls (std::move (kindControls))
{
    // Reads the member, as kindControls has already been moved from.
    for (size_t c = 0; c < controls.size(); ++c)
        controlValues[c] = controls[c].value;
}

void Distortion::setParameters (float newDrive, float newFeedback, float newFeedbackFrequency,
                                float control1, float control2, float control3) noexcept
{
    auto changed = false;
    storeIfChanged (drive, newDrive, changed);
    storeIfChanged (feedback, newFeedback, changed);
    storeIfChanged (feedbackFrequency, newFeedbackFrequency, changed);
    storeIfChanged (controlValues[0], control1, changed);
    storeIfChanged (controlValues[1], control2, changed);
    storeIfChanged (controlValues[2], control3, changed);

    if (changed)
        coefficientsDirty = true;
}

void Distortion::setSampleRate (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    coefficientsDirty = true;
}

void Distortion::setMix (float newMix) noexcept
{
    mix = newMix;
    // The wet and dry gains are derived only in updateSharedCoefficients, so a new mix needs an
    // update too.
    coefficientsDirty = true;
}

void Distortion::reset() noexcept
{
    writeIndex = 0;
    // The delay therefore glides up from near 0 to its target after a reset.
    smootherState = 0.0f;

    for (auto& line : delayLines)
        line.fill (0.0f);
}

// Half a period of the feedback frequency (10 .. 15000 Hz), glided by a 20 Hz
// one-pole.
void Distortion::updateSharedCoefficients() noexcept
{
    const auto g = (float) (1.0 / sampleRate) * 62.831856f;
    // With these coefficients b0 + b1 equals 1 + a1, so the smoother settles on the target itself.
    smootherB0 = smootherB1 = g / (1.0f + g);
    smootherA1 = (g - 1.0f) / (g + 1.0f);

    // Exponential in the input: 0.5 gives about 387 Hz, a delay of about 57 samples at 44100 Hz.
    const auto frequency = std::pow (10.0, (double) feedbackFrequency.load() * std::log10 (1500.0) + 1.0);
    delayTarget = (float) std::min ((double) maximumDelay, sampleRate * 0.5 / frequency);

    wetGain = mix.load();
    dryGain = 1.0f - wetGain;
}

Distortion::Inputs Distortion::beginProcess() noexcept
{
    if (coefficientsDirty)
        updateCoefficients();

    return { drive.load (std::memory_order_relaxed),
             feedback.load (std::memory_order_relaxed),
             { controlValues[0].load (std::memory_order_relaxed),
               controlValues[1].load (std::memory_order_relaxed),
               controlValues[2].load (std::memory_order_relaxed) } };
}

bool Distortion::readAhead (ChunkReads& reads, int count) noexcept
{
    auto noOneSampleDelay = true;

    for (int j = 0; j < count; ++j)
    {
        // Advances the smoother, so it must run exactly once per frame, in order.
        const auto delay = nextDelay();
        // writeIndex has not moved yet, hence the + j. The mask wraps negative positions: 0 - 5
        // becomes 32763.
        reads[(size_t) j] = (writeIndex + j - delay) & delayMask;
        noOneSampleDelay = noOneSampleDelay && delay != 1;
    }

    return noOneSampleDelay;
}

//==============================================================================
juce::String Distortion::percentText (float value)
{
    // Halves go to the even number, so 0.125 reads 12 %.
    return juce::String (roundHalfEven ((float) (value * 100.0f))) + " %";
}

juce::String Distortion::highPassText (float value)
{
    return juce::String (19980.0f * value * value * value + 20.0f, 2) + " Hz";
}

int Distortion::listIndex (int count, float value) noexcept
{
    return count == 0 ? 0 : roundHalfEven ((float) (count - 1) * value);
}

juce::String Distortion::listText (int control, float value) const
{
    const auto& choices = controls[(size_t) control].choices;
    const auto index = listIndex (choices.size(), value);
    // An empty list, or a value that leads outside the list, gives an empty text.
    return juce::isPositiveAndBelow (index, choices.size()) ? choices[index] : juce::String();
}

juce::String Distortion::getControlText (int, float value) const
{
    return percentText (value);
}

juce::String Distortion::getDriveText (float value) const
{
    // The gain runs from 1 to 100, so 0.5 reads 34.1 dB.
    return juce::String (20.0f * std::log10 (99.0f * value + 1.0f), 1) + " dB";
}

juce::String Distortion::getFrequencyText (float value) const
{
    // The same formula as in updateSharedCoefficients; the two must agree for the text to match
    // the sound.
    return juce::String (std::pow (10.0, (double) value * std::log10 (1500.0) + 1.0), 2) + " Hz";
}
