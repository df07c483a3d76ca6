/*
 * Applies the slot's input gain, dry/wet mix and output gain around an effect, each through its
 * own ramp. processInput scales the caller's buffer and copies it to the wet buffer; the module
 * changes that copy, and processOutput blends it into the buffer, which still holds the dry
 * signal. One gain buffer serves all three steps in turn, so each step has to use its values
 * before the next renders its own. Both calls must get the same block.
 */
#include "effects/rack/EffectGainStage.h"

#include "core/dsp/VectorOps.h"
#include "engine/modulation/ParameterModulation.h"

#include <cmath>

namespace
{
int stereoChannels (const juce::AudioBuffer<float>& buffer) { return juce::jmin (2, buffer.getNumChannels()); }
} // namespace

float EffectGainStage::gainOf (float decibels, float floor) noexcept
{
    // A power of ten never reaches 0, so the floor gives true silence, which applyGain then
    // handles by clearing. 0 dB gives 1 and -20 dB gives 0.1.
    return decibels <= floor ? 0.0f : std::pow (10.0f, decibels / 20.0f);
}

float EffectGainStage::realGain (const FloatParameterMod& parameter) const noexcept
{
    return gainOf (parameter.getRealValue(), silenceFloor);
}

EffectGainStage::EffectGainStage (const FxModule::ParameterBlock& slotParameters, Glide glideToUse)
    : parameters (slotParameters), glide (glideToUse)
{
}

int EffectGainStage::rampLengthAt (double sampleRate) const noexcept
{
    if (glide == Glide::over256SamplesFromSilence)
        return 256;

    // At 48 kHz these are 480 or 4800 samples.
    const auto seconds = glide == Glide::hundredthOfASecond ? 0.01 : 0.1;
    return juce::roundToInt (seconds * sampleRate);
}

void EffectGainStage::prepareToPlay (double sampleRate, int blockSize)
{
    if (glide != Glide::fadeInOver256Samples)
    {
        const auto rampLength = rampLengthAt (sampleRate);
        // New ramps start at the present settings, so a later prepare causes no glide; a glide
        // from silence overrides this on the first prepare only.
        inputGain = BlockRamp (inputGlideSamples > 0 ? inputGlideSamples : rampLength, realGain (*parameters.inputGain));
        mix = BlockRamp (rampLength, parameters.dryWet->getValue());
        outputGain = BlockRamp (rampLength, realGain (*parameters.outputGain));

        const auto fromSilence = glide == Glide::tenthOfASecondFromSilence || glide == Glide::over256SamplesFromSilence;
        if (fromSilence && ! prepared)
            fadeInFromSilence();
    }

    prepared = true;

    gains.setSize (1, blockSize);
    wet.setSize (2, blockSize);
}

void EffectGainStage::fadeInFromSilence() noexcept
{
    const auto restart = [] (BlockRamp& ramp, float value)
    {
        // The jump comes first so that set has 0 to glide from.
        ramp.jumpTo (0.0f);
        ramp.set (value);
    };

    restart (inputGain, realGain (*parameters.inputGain));
    restart (mix, parameters.dryWet->getValue());
    restart (outputGain, realGain (*parameters.outputGain));
}

bool EffectGainStage::renderRamp (BlockRamp& ramp, const FloatParameterMod& parameter, int numSamples) noexcept
{
    const auto modulated = pyx::modulation::holdsModulationOver (parameter, 0, numSamples);

    // False leaves the gain buffer unwritten, so the caller has to use ramp.target instead.
    if (! ramp.isRamping() && ! modulated)
        return false;

    auto* values = gains.getWritePointer (0);
    ramp.render (values, numSamples);

    // Modulation is added to the linear factor, not to the decibels: a gain of 1 with a modulation
    // of 0.25 gives 1.25.
    if (modulated)
        pyx::vec::add (values, parameter.modulationBuffer.getReadPointer (0), numSamples);

    return true;
}

void EffectGainStage::applyGain (BlockRamp& ramp, const FloatParameterMod& parameter,
                                 juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    ramp.set (realGain (parameter));

    if (renderRamp (ramp, parameter, numSamples))
    {
        for (int c = 0; c < stereoChannels (buffer); ++c)
            pyx::vec::multiply (buffer.getWritePointer (c), gains.getReadPointer (0), numSamples);
    }
    else if (ramp.target == 0.0f)
    {
        for (int c = 0; c < stereoChannels (buffer); ++c)
            pyx::vec::clear (buffer.getWritePointer (c), numSamples);
    }
    else if (ramp.target != 1.0f)
    {
        for (int c = 0; c < stereoChannels (buffer); ++c)
            pyx::vec::scale (buffer.getWritePointer (c), ramp.target, numSamples);
    }
}

// A block longer than the prepared size grows both work buffers first.
juce::AudioBuffer<float>& EffectGainStage::processInput (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    // A block longer than prepared grows both buffers (kept for later blocks).
    gains.setSize (1, numSamples, false, false, true);
    wet.setSize (2, numSamples, false, false, true);
    // The gain goes on before the copy, so dry and wet both carry it.
    applyGain (inputGain, *parameters.inputGain, buffer);

    const auto channels = stereoChannels (buffer);

    for (int c = 0; c < 2; ++c)
    {
        // The wet buffer gets two channels in every case: a mono input fills both, and a buffer
        // without channels gives silence.
        if (channels == 0)
            pyx::vec::clear (wet.getWritePointer (c), numSamples);
        else
            pyx::vec::copy (wet.getWritePointer (c), buffer.getReadPointer (c < channels ? c : 0), numSamples);
    }

    return wet;
}

// main = dry * (1 - w) + wet * w, with w the normalised Dry/Wet limited to 0 .. 1.
void EffectGainStage::processOutput (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    mix.set (parameters.dryWet->getValue());

    if (renderRamp (mix, *parameters.dryWet, numSamples))
    {
        auto* w = gains.getWritePointer (0);
        pyx::vec::clip (w, w, 0.0f, 1.0f, numSamples);

        for (int c = 0; c < stereoChannels (buffer); ++c)
        {
            // Computes dry + (wet - dry) * w in place, overwriting the wet buffer: dry 0.2, wet
            // 0.6 and w 0.25 give 0.3.
            auto* difference = wet.getWritePointer (c);
            pyx::vec::subtract (difference, buffer.getReadPointer (c), numSamples);
            pyx::vec::addProduct (buffer.getWritePointer (c), difference, w, numSamples);
        }
    }
    else
    {
        const auto w = juce::jlimit (0.0f, 1.0f, mix.target);

        for (int c = 0; c < stereoChannels (buffer); ++c)
        {
            // A fully dry mix leaves the buffer as it is.
            if (w == 0.0f)
                break;

            auto* main = buffer.getWritePointer (c);
            pyx::vec::scale (main, 1.0f - w, numSamples);
            pyx::vec::addScaled (main, wet.getReadPointer (c), w, numSamples);
        }
    }

    // Comes last to act on the mixed signal; it also reuses the gain buffer that held w.
    applyGain (outputGain, *parameters.outputGain, buffer);
}
