#include "bench/FilterBenchmark.h"

#include "core/dsp/VectorOps.h"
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
        : input ((size_t) blockSize), left ((size_t) blockSize), right ((size_t) blockSize),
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

    // Both channels start from the input again.
    void refill()
    {
        pyx::vec::copy (left.data(), input.data(), blockSize);
        pyx::vec::copy (right.data(), input.data(), blockSize);
    }

    std::vector<float> input, left, right, cutoffs, resonances, gains;
    bool swept;
};

// One filter slot of a voice: a bank running the stereo pair.
struct StereoSlot
{
    StereoSlot()
    {
        buildFilterBank (bank);
        bank.drive.prepare (sampleRate);
        bank.prepare ((float) sampleRate);
    }

    // Selects the model afresh, reset and ready for the benchmark's rate.
    void prepareModel (int filterType)
    {
        bank.select (0);
        bank.select (filterType);
    }

    void setDrive (float driveDb)
    {
        bank.drive.amount = driveDb;
        bank.drive.gainsDirty = true;
        bank.driveRamp.current = bank.driveRamp.target = driveDb;
    }

    void process (ChannelSignals& signals, int block)
    {
        signals.refill();
        bank.process (signals.left.data(), signals.right.data(), signals.cutoffsOfBlock (block),
                      signals.resonances.data(), signals.gains.data(), blockSize);
    }

    SynthFilterBank bank;
};

// Seconds that blocks calls of renderBlock take after the warm-up.
template <typename RenderBlock>
double secondsFor (RenderBlock&& renderBlock, int blocks)
{
    const juce::ScopedNoDenormals noDenormals; // as the processor's block runs
    for (int block = 0; block < warmUpBlocks; ++block)
        renderBlock (block);

    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < blocks; ++block)
        renderBlock (warmUpBlocks + block);
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

double nanosecondsPerStereoSample (StereoSlot& slot, int filterType, bool swept, int blocks)
{
    slot.prepareModel (filterType);

    ChannelSignals signals (swept);
    const auto renderBlock = [&] (int block) { slot.process (signals, block); };

    return secondsFor (renderBlock, blocks) * 1.0e9 / ((double) blocks * blockSize);
}

// A full voice load: every voice runs both filter slots on a swept cutoff
// with the drive stage at a steady amount, the slots in series, each slot in
// a pass of its own or both in one.
double nanosecondsPerVoiceSample (int filterType, float driveDb, bool onePass, int blocks)
{
    constexpr int numVoices = 32;
    constexpr int slotsPerVoice = 2;
    std::vector<StereoSlot> slots ((size_t) (numVoices * slotsPerVoice));

    for (auto& slot : slots)
    {
        slot.setDrive (driveDb);
        slot.prepareModel (filterType);
    }

    ChannelSignals first (true), second (true);
    const auto renderBlock = [&] (int block)
    {
        for (size_t voice = 0; voice < slots.size(); voice += slotsPerVoice)
        {
            first.refill();
            second.refill();
            auto& a = slots[voice].bank;
            auto& b = slots[voice + 1].bank;
            const auto pass = [block] (ChannelSignals& signals) {
                return FilterSlotPass { signals.left.data(), signals.right.data(), signals.cutoffsOfBlock (block),
                                        signals.resonances.data(), { signals.gains.data(), nullptr } };
            };

            if (onePass && SynthFilterBank::processSeries (a, pass (first), b, pass (second), blockSize))
                continue;

            a.process (first.left.data(), first.right.data(), first.cutoffsOfBlock (block), first.resonances.data(),
                       first.gains.data(), blockSize);
            pyx::vec::add (second.left.data(), first.left.data(), blockSize);
            pyx::vec::add (second.right.data(), first.right.data(), blockSize);
            b.process (second.left.data(), second.right.data(), second.cutoffsOfBlock (block), second.resonances.data(),
                       second.gains.data(), blockSize);
        }
    };

    return secondsFor (renderBlock, blocks) * 1.0e9 / ((double) blocks * blockSize * numVoices);
}
} // namespace

void runFilterBenchmark (int blocks)
{
    StereoSlot slot;
    const auto names = slot.bank.modelNames();

    std::printf ("filter models, a stereo pair at %.0f Hz, %d-sample blocks, %d blocks per model\n\n",
                 sampleRate, blockSize, blocks);
    std::printf ("%-4s %-26s %22s %22s\n", "type", "model", "ns/stereo-sample fixed", "ns/stereo-sample swept");

    for (int i = 0; i < names.size(); ++i)
    {
        const auto fixed = nanosecondsPerStereoSample (slot, i + 1, false, blocks);
        const auto swept = nanosecondsPerStereoSample (slot, i + 1, true, blocks);
        std::printf ("%-4d %-26s %22.2f %22.2f\n", i + 1, names[i].toRawUTF8(), fixed, swept);
    }

    const char* const voiceModel = "Mogy - LP";
    const auto voiceType = names.indexOf (voiceModel) + 1;
    if (voiceType > 0)
        for (const bool onePass : { false, true })
            std::printf ("%s32 voices x 2 filter slots of \"%s\" in series with 20 dB drive, swept, %s: %.2f ns/voice-sample\n",
                         onePass ? "" : "\n", voiceModel, onePass ? "one pass" : "a pass each",
                         nanosecondsPerVoiceSample (voiceType, 20.0f, onePass, blocks));
}
