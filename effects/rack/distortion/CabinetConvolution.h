#pragma once

#include <juce_dsp/juce_dsp.h>

// One channel of the distortion module's cabinet: a convolution engine with
// the built-in cabinet impulse, loaded (decoded, peaked at 0.15) only when
// the rate or block size changes. The engine swaps the impulse in from its
// own loader thread. Owned by the module, one per channel.
class CabinetConvolution
{
public:
    // Prepares the engine for one channel and loads the impulse, unless rate
    // and size are the ones it was last prepared for.
    void prepare (int blockSize, double sampleRate);

    void reset() noexcept { engine.reset(); }

    // In place, in parts of at most the prepared block size.
    void process (float* samples, int numSamples) noexcept;

    // The impulse as the engine is given it: peaked at 0.15.
    static juce::AudioBuffer<float> readImpulse();

    static constexpr float impulsePeak = 0.15f;

private:
    juce::dsp::Convolution engine;
    double preparedRate = 0.0;
    int preparedSize = 0;
};
