#pragma once

#include <chrono>
#include <memory>
#include <vector>

// Nanoseconds per voice-sample of rendering a set of benchmark voices,
// each of which renders one block of blockSize samples per renderBlock(),
// after warmUpBlocks untimed blocks.
template <typename Voice>
double voiceRenderNanoseconds (std::vector<std::unique_ptr<Voice>>& voices, int blocks, int warmUpBlocks,
                               int blockSize)
{
    const auto renderAll = [&]
    {
        for (auto& voice : voices)
            voice->renderBlock();
    };

    for (int block = 0; block < warmUpBlocks; ++block)
        renderAll();

    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < blocks; ++block)
        renderAll();
    const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    return elapsed * 1.0e9 / ((double) blocks * blockSize * (double) voices.size());
}
