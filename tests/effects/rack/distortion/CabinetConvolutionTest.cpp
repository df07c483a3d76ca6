#include "effects/rack/distortion/CabinetConvolution.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

// The cabinet is the direct sum of its impulse over each channel's input,
// the channels apart, without latency, whether the host's blocks fill its parts, fall short of them or
// run past them, and at a rate other than the impulse's own; a reset
// forgets the input.
TEST (CabinetConvolution, SoundsAsTheDirectSumOfItsImpulseInAnyBlocks)
{
    struct Case
    {
        const char* name;
        double rate;
        int preparedBlock;
        std::vector<int> blocks; // repeated over the signal
    };
    const Case cases[] = {
        { "whole parts at 44.1 kHz", 44100.0, 256, { 256 } },
        { "short and uneven blocks at 48 kHz", 48000.0, 512, { 100, 7, 405, 1, 300 } },
        { "blocks past the prepared size at 96 kHz", 96000.0, 128, { 1000, 33 } },
    };

    for (const auto& c : cases)
    {
        CabinetConvolution cabinet;
        cabinet.prepare (c.preparedBlock, c.rate);
        const auto impulse = CabinetConvolution::impulseAt (c.rate);
        ASSERT_GT (impulse.size(), 2000u) << c.name;

        juce::Random random (3);
        std::array<std::vector<float>, 2> input;
        for (auto& channel : input)
        {
            channel.resize (6000);
            for (auto& x : channel)
                x = random.nextFloat() - 0.5f;
        }

        auto output = input;
        for (size_t start = 0, b = 0; start < input[0].size(); ++b)
        {
            const auto n = std::min ((size_t) c.blocks[b % c.blocks.size()], input[0].size() - start);
            cabinet.process (output[0].data() + start, output[1].data() + start, (int) n);
            start += n;
        }

        for (size_t ch = 0; ch < 2; ++ch)
            for (size_t i = 0; i < input[ch].size(); i += 7)
            {
                double expected = 0.0;
                for (size_t k = 0; k < impulse.size() && k <= i; ++k)
                    expected += (double) impulse[k] * input[ch][i - k];
                ASSERT_NEAR (output[ch][i], expected, 1.0e-5) << c.name << ", channel " << ch << ", sample " << i;
            }

        cabinet.reset();
        std::array<std::vector<float>, 2> silence { std::vector<float> (3000), std::vector<float> (3000) };
        cabinet.process (silence[0].data(), silence[1].data(), 3000);
        for (const auto& channel : silence)
            for (const auto x : channel)
                ASSERT_EQ (x, 0.0f) << c.name;
    }
}
