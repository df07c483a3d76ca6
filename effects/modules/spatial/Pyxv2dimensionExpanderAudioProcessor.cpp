/*
 * Builds, sample by sample, a wet signal from a circular line of the gained mono input and writes
 * it with opposite signs to the two channels. Each sample advances the control ramps and the
 * sines, stores the input and reads four taps behind it; write position, oscillator phase and
 * ramps carry over between blocks. prepareToPlay has to size the line before the first block.
 */
#include "effects/modules/spatial/Pyxv2dimensionExpanderAudioProcessor.h"

#include "engine/modulation/ParameterModulation.h"

#include <cmath>

Pyxv2dimensionExpanderAudioProcessor::Pyxv2dimensionExpanderAudioProcessor (FxModule::ParameterBlock& slotParameters)
    : ControlledModule (slotParameters, EffectGainStage::Glide::tenthOfASecondFromSilence)
{
    rate = addOwnParameter (new FloatParameter ("Expand_lfo_rate", "Expander LFO Rate 1", "Hz", 0.01f, 2.0f, 0.25f));
    delayLength = addOwnParameter (new FloatParameter ("Expand_delay_length", "Expander Delay Length", "ms", 15.0f, 50.0f, 35.0f));
    sweep = addOwnParameter (new FloatParameter ("Expand_lfo_sweep", "Expander LFO Sweep", "%", 0.0f, 100.0f, 1.0f));

    setUpControls ({ { 2, rate, "Expander LFO Rate", Start::silently },
                     { 3, delayLength, "Expander Delay Length", Start::silently },
                     { 1, sweep, "Expander LFO Sweep", Start::silently } });
    startMixAt (0.5f);
    // The floor and the input glide have to be set before prepareToPlay, which uses both to build
    // the gain ramps.
    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);
    gainStage.setInputGlide (256); // like the sweep; the mix and output gain take 100 ms
}

void Pyxv2dimensionExpanderAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);

    // A tenth of a second covers the longest tap: 50 ms times the last ratio, about 1.546, is 77.3
    // ms. At least one element keeps the write index valid.
    line.assign ((size_t) juce::jmax (1, juce::roundToInt (sampleRate / 10.0)), 0.0f);
    writePosition = 0;

    const auto rampLength = juce::roundToInt (0.1 * sampleRate);
    rateRamp.length = delayRamp.length = rampLength;
    sweepRamp.length = 256;
}

void Pyxv2dimensionExpanderAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();
    rateRamp.set (realValueOf (2, *rate));
    delayRamp.set (realValueOf (3, *delayLength));
    sweepRamp.set (control (1).getValue());

    const auto rateModulated = holdsModulation (2, numSamples);
    const auto delayModulated = holdsModulation (3, numSamples);
    const auto sweepModulated = holdsModulation (1, numSamples);
    const auto length = (int) line.size();
    const auto samplesPerMs = 0.001 * sampleRate;

    auto& wet = gainStage.processInput (buffer);
    auto* left = wet.getWritePointer (0);
    auto* right = wet.getWritePointer (1);

    for (int i = 0; i < numSamples; ++i)
    {
        auto hertz = rateRamp.next();
        if (rateModulated)
            hertz = juce::jlimit (0.01f, 2.0f, hertz + rate->normalisedToReal (pyx::modulation::modulationAt (control (2), i)));
        lfo.setFrequency (hertz, sampleRate);

        auto ms = delayRamp.next();
        if (delayModulated)
            ms = juce::jlimit (15.0f, 50.0f, ms + delayLength->normalisedToReal (pyx::modulation::modulationAt (control (3), i)));

        // Four sines a quarter cycle apart; the phase moves by four steps per
        // sample.
        std::array<float, 4> sweeps {};
        // Each sine sets its own phase before next is called, so the starting phase is saved here
        // and the oscillator is finally set from it; from 0.9 the fourth sine reads at 0.65.
        const auto phase = lfo.phase;
        for (size_t k = 0; k < sweeps.size(); ++k)
        {
            lfo.phase = std::fmod (phase + 0.25 * (double) k, 1.0);
            sweeps[k] = lfo.next();
        }
        lfo.phase = std::fmod (phase + 4.0 * lfo.increment, 1.0);

        line[(size_t) writePosition] = 0.5f * (left[i] + right[i]);
        if (++writePosition == length)
            writePosition = 0;

        auto sum = 0.0f;
        for (size_t k = 0; k < tapRatios.size(); ++k)
        {
            // The delay is cut to whole samples: 35 ms at 48 kHz puts the first tap 1680 samples
            // behind the write position and the second 1898. As the taps are shorter than the
            // line, adding length once is enough to wrap.
            auto position = writePosition - (int) (ms * tapRatios[k] * samplesPerMs);
            if (position < 0)
                position += length;
            const auto tap = line[(size_t) position];
            // Negating every other sine makes the four weights s, -c, -s and c, which add up to
            // zero, so sound that is equal at all four taps cancels.
            sum += (k % 2 == 0 ? sweeps[k] : -sweeps[k]) * tap;
        }

        auto depth = sweepRamp.next();
        if (sweepModulated)
            depth = juce::jlimit (0.0f, 1.0f, depth + pyx::modulation::modulationAt (control (1), i));

        left[i] = depth * sum;
        right[i] = -left[i];
    }

    gainStage.processOutput (buffer);
}
