/*
 * Runs each channel of the gained input through its own all-pass cascade, both driven by the same
 * per-sample frequency and resonance values. Each block first renders the two controls into the
 * shared arrays, then recomputes stale coefficients, filters the wet copy in place and lets the
 * gain stage mix it back. Preparing has to come first: it gives the filters their rate and the
 * ramps their length.
 */
#include "effects/modules/spatial/DisperserFxModule.h"

#include "core/dsp/VectorOps.h"
#include "engine/modulation/ParameterModulation.h"

#include <utility>

DisperserFxModule::DisperserFxModule (FxModule::ParameterBlock& slotParameters)
    : ControlledModule (slotParameters, EffectGainStage::Glide::hundredthOfASecond)
{
    order = addOwnParameter (new FloatParameter ("Disperser_order", "Disperser Num. Poles", "%", 0.0f, 100.0f, 35.0f));
    frequency = addOwnParameter (new FloatParameter ("Disperser_freq", "Disperser Frequency", "%", 0.0f, 100.0f, 21.0f));
    resonance = addOwnParameter (new FloatParameter ("Disperser_res", "Disperser Resonance", {}, 0.0f, 1.0f, 0.513f));

    setUpControls ({ { 1, order, "Num Poles", Start::toListeners },
                     { 2, frequency, "Frequency", Start::toListeners },
                     { 3, resonance, "Resonance", Start::toListeners } });
    startMixAt (0.5f);
}

int DisperserFxModule::polesFor (float normalised) noexcept
{
    // The normalised control spans 20 to 80 poles: 0.35 gives 60 * 0.35 + 20 = 41.
    return juce::jlimit (6, 80, juce::roundToInt (60.0f * normalised + 20.0f));
}

void DisperserFxModule::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);

    for (auto* filter : { &left, &right })
    {
        filter->sampleRate = (float) sampleRate;
        filter->reset();
        // Forces a recalculation at the start of the next block, since coefficients worked out for
        // the old rate no longer fit.
        filter->coefficientsDirty = true;
    }

    frequencies.setSize (1, maximumBlockSize);
    resonances.setSize (1, maximumBlockSize);
    const auto rampLength = juce::roundToInt (0.01 * sampleRate);
    frequencyRamp = BlockRamp (rampLength, control (2).getValue());
    resonanceRamp = BlockRamp (rampLength, control (3).getValue());
}

void DisperserFxModule::processControl (int number, BlockRamp& ramp, const juce::NormalisableRange<float>& range,
                                        float* values, int numSamples) noexcept
{
    ramp.set (control (number).getValue());
    const auto modulated = holdsModulation (number, numSamples);

    // With neither glide nor modulation the whole block holds one value, so the range conversion
    // runs once instead of per sample.
    if (! modulated && ! ramp.isRamping())
    {
        pyx::vec::fill (values, range.convertFrom0to1 (ramp.target), numSamples);
        return;
    }

    ramp.render (values, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        // Glide and modulation are added while still normalised, and the sum is limited before
        // conversion: 0.9 + 0.3 becomes 1, the top of the range.
        const auto v = modulated ? values[i] + pyx::modulation::modulationAt (control (number), i) : values[i];
        values[i] = range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, v));
    }
}

void DisperserFxModule::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();
    // The arrays are reallocated only when a block outgrows them; old contents need not be kept
    // because processControl writes every sample.
    frequencies.setSize (1, numSamples, false, false, true);
    resonances.setSize (1, numSamples, false, false, true);
    processControl (2, frequencyRamp, frequencyRange, frequencies.getWritePointer (0), numSamples);
    processControl (3, resonanceRamp, resonanceRange, resonances.getWritePointer (0), numSamples);
    left.numPoles = polesFor (control (1).getValue());

    for (auto* filter : { &left, &right })
        if (std::exchange (filter->coefficientsDirty, false))
            filter->updateCoefficients();

    auto& wet = gainStage.processInput (buffer);
    left.process (wet.getWritePointer (0), frequencies.getReadPointer (0), resonances.getReadPointer (0), numSamples);
    right.process (wet.getWritePointer (1), frequencies.getReadPointer (0), resonances.getReadPointer (0), numSamples);
    gainStage.processOutput (buffer);
}
