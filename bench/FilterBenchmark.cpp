#include "bench/FilterBenchmark.h"

#include "core/VectorOps.h"
#include "engine/filters/SynthFilterBank.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int warmUpBlocks = 16;
constexpr int sweepLength = 24000; // samples of one cutoff glide

// The buffers a filter slot hands its bank: a 110 Hz saw, a resonance of 4,
// unit gain, and a cutoff either fixed at 1.2 kHz or gliding 200 Hz .. 5 kHz
// like an envelope.
struct ChannelSignals
{
    explicit ChannelSignals (bool swept)
        : input ((size_t) blockSize), work ((size_t) blockSize),
          cutoffs ((size_t) (sweepLength + blockSize), 1200.0f),
          resonances ((size_t) blockSize, 4.0f), gains ((size_t) blockSize, 1.0f), swept (swept)
    {
        for (int i = 0; i < blockSize; ++i)
            input[(size_t) i] = 2.0f * std::fmod ((float) i * 110.0f / (float) sampleRate, 1.0f) - 1.0f;
        if (swept)
            for (size_t i = 0; i < cutoffs.size(); ++i)
                cutoffs[i] = 200.0f * std::pow (25.0f, (float) (i % sweepLength) / (float) sweepLength);
    }

    const float* cutoffsOfBlock (int block) const
    {
        return swept ? cutoffs.data() + (block * blockSize) % sweepLength : cutoffs.data();
    }

    std::vector<float> input, work, cutoffs, resonances, gains;
    bool swept;
};

double nanosecondsPerSample (SynthFilterBank& bank, int filterType, bool swept, int blocks)
{
    bank.select (0);
    bank.select (filterType);
    bank.selected->sampleRate = (float) sampleRate;
    bank.selected->reset();
    bank.selected->coefficientsDirty = true;

    ChannelSignals signals (swept);
    const auto renderBlock = [&] (int block)
    {
        pyx::vec::copy (signals.work.data(), signals.input.data(), blockSize);
        bank.processChannel (signals.work.data(), signals.cutoffsOfBlock (block), signals.resonances.data(),
                             signals.gains.data(), blockSize);
    };

    for (int block = 0; block < warmUpBlocks; ++block)
        renderBlock (block);

    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < blocks; ++block)
        renderBlock (warmUpBlocks + block);
    const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    return elapsed * 1.0e9 / ((double) blocks * blockSize);
}
} // namespace

void runFilterBenchmark (int blocks)
{
    SynthFilterBank bank;
    buildFilterBank (bank);
    bank.drive.prepare (sampleRate);

    std::printf ("filter models, one channel at %.0f Hz, %d-sample blocks, %d blocks per model\n\n",
                 sampleRate, blockSize, blocks);
    std::printf ("%-4s %-26s %16s %16s\n", "type", "model", "ns/sample fixed", "ns/sample swept");

    for (int i = 0; i < bank.models.size(); ++i)
    {
        const auto fixed = nanosecondsPerSample (bank, i + 1, false, blocks);
        const auto swept = nanosecondsPerSample (bank, i + 1, true, blocks);
        std::printf ("%-4d %-26s %16.2f %16.2f\n", i + 1, bank.models[i]->name.toRawUTF8(), fixed, swept);
    }
}
