#include "effects/rack/distortion/CabinetConvolution.h"

#include "resources/CabinetImpulse.h"

#include <juce_audio_formats/juce_audio_formats.h>

juce::AudioBuffer<float> CabinetConvolution::readImpulse()
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (
        std::make_unique<juce::MemoryInputStream> (pyx::cabinet::impulseWav, (size_t) pyx::cabinet::impulseWavSize, false)));

    if (reader == nullptr)
        return {};

    const auto channels = juce::jmax (1, juce::jmin (2, (int) reader->numChannels));
    juce::AudioBuffer<float> impulse (channels, (int) reader->lengthInSamples);
    reader->read (&impulse, 0, impulse.getNumSamples(), 0, true, true);

    auto largest = 0.0f;

    for (int c = 0; c < channels; ++c)
        largest = juce::jmax (largest, impulse.getMagnitude (c, 0, impulse.getNumSamples()));

    const auto gain = largest > 0.0f ? impulsePeak / largest : 0.0f;

    if (gain != 1.0f)
        impulse.applyGain (gain);

    return impulse;
}

void CabinetConvolution::prepare (int blockSize, double sampleRate)
{
    if (blockSize == preparedSize && sampleRate == preparedRate)
        return;

    preparedSize = blockSize;
    preparedRate = sampleRate;
    engine.prepare ({ sampleRate, (juce::uint32) juce::jmax (1, blockSize), 1 });

    auto impulse = readImpulse();

    if (impulse.getNumSamples() > 0)
        engine.loadImpulseResponse (std::move (impulse), 44100.0, juce::dsp::Convolution::Stereo::no,
                                    juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
}

void CabinetConvolution::process (float* samples, int numSamples) noexcept
{
    const auto partLength = juce::jmax (1, preparedSize);

    for (int start = 0; start < numSamples; start += partLength)
    {
        float* channels[] = { samples + start };
        juce::dsp::AudioBlock<float> block (channels, 1, (size_t) juce::jmin (partLength, numSamples - start));
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}
