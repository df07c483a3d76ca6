// Render cost of the whole instrument: one processor per case, created as a
// host would create it, prepared at 48 kHz with 512-sample blocks and fed a
// MIDI pattern. Prints nanoseconds per sample and the real-time factor.
//
//   pyx_bench [blocks per case]
//
// The processor runs against a temporary user and shared folder unless the
// environment already names them, so a run never touches the real ones.

#include "bench/FilterBenchmark.h"
#include "bench/RackBenchmark.h"
#include "bench/SamplerBenchmark.h"
#include "bench/WavetableOscBenchmark.h"
#include "core/plugin/Folders.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int warmUpBlocks = 16;
constexpr int defaultBlocks = 2000;

// Adds the MIDI events of one block, given the block's index.
using MidiPattern = std::function<void (juce::MidiBuffer&, int block)>;

struct RenderCase
{
    const char* name;
    MidiPattern midi;
};

// Eight notes a minor third apart, starting on a root that climbs by step.
std::vector<int> stackedThirds (int step)
{
    std::vector<int> notes;
    for (int i = 0; i < 8; ++i)
        notes.push_back (36 + step % 24 + i * 3);
    return notes;
}

void addNotes (juce::MidiBuffer& midi, const std::vector<int>& notes, bool on, int position)
{
    for (const auto note : notes)
        midi.addEvent (on ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                          : juce::MidiMessage::noteOff (1, note),
                       position);
}

// The cases, one table row each. Add a row to measure another situation.
std::vector<RenderCase> renderCases()
{
    return {
        { "idle", [] (juce::MidiBuffer&, int) {} },
        { "chord of 4 held", [] (juce::MidiBuffer& midi, int block)
          {
              if (block == 0)
                  addNotes (midi, { 48, 55, 60, 64 }, true, 0);
          } },
        { "8 notes every 107 ms", [] (juce::MidiBuffer& midi, int block)
          {
              constexpr int period = 10; // blocks
              if (block % period != 0)
                  return;
              const int step = block / period;
              if (step > 0)
                  addNotes (midi, stackedThirds (step - 1), false, 0);
              addNotes (midi, stackedThirds (step), true, 64);
          } },
    };
}

struct Result
{
    double nanosecondsPerSample;
    double realTimeFactor;
};

Result measure (const RenderCase& renderCase, int blocks)
{
    std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    const auto channels = juce::jmax (processor->getTotalNumInputChannels(),
                                      processor->getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (channels, blockSize);
    juce::MidiBuffer midi;

    const auto renderBlock = [&] (int block)
    {
        midi.clear();
        renderCase.midi (midi, block);
        audio.clear();
        processor->processBlock (audio, midi);
    };

    for (int block = 0; block < warmUpBlocks; ++block)
        renderBlock (block);

    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < blocks; ++block)
        renderBlock (warmUpBlocks + block);
    const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    processor->releaseResources();

    const auto samples = (double) blocks * blockSize;
    return { elapsed * 1.0e9 / samples, (samples / sampleRate) / elapsed };
}

// Points the folder roots at a temporary tree unless the caller chose them.
class BenchmarkFolders
{
public:
    BenchmarkFolders()
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("pyx-bench-", {}, false))
    {
        useTemporaryRootUnlessSet (pyx::folders::userSupportOverrideVariable, "user");
        useTemporaryRootUnlessSet (pyx::folders::sharedSupportOverrideVariable, "shared");
    }

    ~BenchmarkFolders() { base.deleteRecursively(); }

private:
    void useTemporaryRootUnlessSet (const char* variable, const char* folderName)
    {
        if (std::getenv (variable) != nullptr)
            return;

        const auto root = base.getChildFile (folderName);
        root.createDirectory();
        ::setenv (variable, root.getFullPathName().toRawUTF8(), 1);
    }

    juce::File base;
};

int blocksFromArguments (int argc, char** argv)
{
    const auto blocks = argc > 1 ? std::atoi (argv[1]) : defaultBlocks;
    return blocks > 0 ? blocks : defaultBlocks;
}
} // namespace

int main (int argc, char** argv)
{
    BenchmarkFolders folders;
    juce::ScopedJuceInitialiser_GUI juce;

    const auto blocks = blocksFromArguments (argc, argv);
    std::printf ("render at %.0f Hz, %d-sample blocks, %d blocks per case\n\n", sampleRate, blockSize, blocks);
    std::printf ("%-24s %14s %16s\n", "case", "ns/sample", "real-time factor");

    for (const auto& renderCase : renderCases())
    {
        const auto result = measure (renderCase, blocks);
        std::printf ("%-24s %14.2f %15.1fx\n", renderCase.name, result.nanosecondsPerSample, result.realTimeFactor);
    }

    std::printf ("\n");
    runWavetableOscBenchmark (blocks);
    runSamplerBenchmark (blocks);
    runFilterBenchmark (blocks);
    runRackBenchmark (blocks);

    return 0;
}
