#include "core/PyxAudioProcessor.h"
#include "core/parameters/FloatParameterMod.h"
#include "support/FactoryTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

struct PitchRange
{
    float lowest, highest; // Hz
};

// A processor playing the generated saw on every oscillator.
struct ModulatedProcessor : ::testing::Test
{
    ModulatedProcessor()
    {
        pyx::test::giveEveryOscillator (processor->synth, pyx::test::loadGeneratedTable ("Waves/Factory/Main Osc/Analog/- Saw -.wav"));
        processor->prepareToPlay (sampleRate, blockSize);
    }

    static void setReal (PluginParameter& parameter, float real)
    {
        parameter.setValueNotifyingHost (parameter.realToNormalised (real));
    }

    // Channel 0 of numSamples rendered from a note-on of note 69 at sample 0.
    std::vector<float> playA4 (int numSamples)
    {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 69, 0.9f), 0);

        while ((int) out.size() < numSamples)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            midi.clear();
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }

        out.resize ((size_t) numSamples);
        return out;
    }

    // The lowest and highest frequency over the signal from `from` on, each
    // cycle's frequency taken from the interval between two rising zero
    // crossings (placed between samples by linear interpolation).
    static PitchRange pitchRange (const std::vector<float>& signal, int from)
    {
        std::vector<double> crossings;

        for (size_t i = (size_t) from + 1; i < signal.size(); ++i)
            if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
                crossings.push_back ((double) i - 1.0 + signal[i - 1] / (signal[i - 1] - signal[i]));

        PitchRange range { 1.0e9f, 0.0f };

        for (size_t i = 1; i < crossings.size(); ++i)
        {
            const auto frequency = (float) (sampleRate / (crossings[i] - crossings[i - 1]));
            range.lowest = std::min (range.lowest, frequency);
            range.highest = std::max (range.highest, frequency);
        }

        return range;
    }

    static float cents (float frequency, float reference) { return 1200.0f * std::log2 (frequency / reference); }

    std::unique_ptr<PyxAudioProcessor> processor {
        static_cast<PyxAudioProcessor*> (createPluginFilter())
    };
};
} // namespace

TEST_F (ModulatedProcessor, AnLfoOnTheFirstOscillatorsPitchSweepsItUpAndDown)
{
    // Osc 1 alone, so the crossings belong to one saw.
    setReal (*processor->mainOscParameters[1].mixer.mute, 1.0f);
    setReal (*processor->mainOscParameters[2].mixer.mute, 1.0f);

    auto& lfo = processor->lfoParameters[0];
    setReal (*lfo.depth, 100.0f);
    setReal (*lfo.rate, 1.0f);

    const auto steady = pitchRange (playA4 (24000), 4800);
    EXPECT_NEAR (cents (steady.lowest, 440.0f), 0.0f, 5.0f) << "an unrouted LFO leaves the pitch alone";
    EXPECT_NEAR (cents (steady.highest, 440.0f), 0.0f, 5.0f);

    // The pitch moves by 5 octaves per unit of normalised modulation: a depth
    // of 0.05 on a full-depth LFO swings it a quarter octave either way.
    processor->synth.modMatrixTree->setConnection (0, "LFO 1", processor->mainOscParameters[0].mixer.pitchCoarse->idName, 0.05f);
    processor->synth.allNotesOff (0, false);

    const auto swept = pitchRange (playA4 (96000), 4800);
    EXPECT_NEAR (cents (swept.lowest, 440.0f), -300.0f, 30.0f) << swept.lowest << " Hz";
    EXPECT_NEAR (cents (swept.highest, 440.0f), 300.0f, 30.0f) << swept.highest << " Hz";
}
