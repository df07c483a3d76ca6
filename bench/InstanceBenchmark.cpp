#include "bench/InstanceBenchmark.h"

#include "bench/MessageThreadTiming.h"
#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;

// The built shared data as the installed content, in a shared root of its
// own for the life of the object.
class InstalledContent
{
public:
    InstalledContent()
        : root (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("pyx-bench-instance-", {}, false))
    {
        if (const auto* current = std::getenv (pyx::folders::sharedSupportOverrideVariable))
            previousRoot = current;

        const auto maker = root.getChildFile (pyx::folders::makerName);
        maker.createDirectory();
        juce::File (PYX_SHARED_DATA_DIR).createSymbolicLink (maker.getChildFile (pyx::folders::productName), true);
        ::setenv (pyx::folders::sharedSupportOverrideVariable, root.getFullPathName().toRawUTF8(), 1);
    }

    ~InstalledContent()
    {
        if (previousRoot.isEmpty())
            ::unsetenv (pyx::folders::sharedSupportOverrideVariable);
        else
            ::setenv (pyx::folders::sharedSupportOverrideVariable, previousRoot.toRawUTF8(), 1);

        root.deleteRecursively();
    }

private:
    juce::File root;
    juce::String previousRoot;
};

struct InstanceTimes
{
    double firstBlock;
    double startSound;
};

// The instance is made, prepared and run for a block on a thread of its own,
// as a VST3 host on Linux does on a thread that is not the plug-in's message
// thread; this thread runs the message loop meanwhile.
InstanceTimes timeOneInstance()
{
    const auto start = benchtiming::Clock::now();
    std::unique_ptr<PyxAudioProcessor> processor;
    std::atomic<bool> processed { false };
    double firstBlock = 0.0;

    std::thread host ([&]
    {
        processor.reset (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        buffer.clear();
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        firstBlock = benchtiming::millisecondsSince (start);
        processed = true;
    });

    benchtiming::dispatchUntil ([&] { return processed.load() && processor->getPresetManager().getCompletedLoads() > 0; });
    const auto startSound = benchtiming::millisecondsSince (start);
    host.join();
    return { firstBlock, startSound };
}

void printRow (const char* name, std::vector<double> times)
{
    std::sort (times.begin(), times.end());
    std::printf ("%-32s %12.1f %12.1f\n", name, times[times.size() / 2], times.back());
}
} // namespace

void runInstanceBenchmark (int blocks)
{
    const InstalledContent content;
    const auto rounds = juce::jlimit (3, 30, blocks / 50);
    timeOneInstance(); // the process-wide tables and fonts load once

    std::vector<double> firstBlocks, startSounds;
    for (int i = 0; i < rounds; ++i)
    {
        const auto times = timeOneInstance();
        firstBlocks.push_back (times.firstBlock);
        startSounds.push_back (times.startSound);
    }

    std::printf ("new instance, %d rounds\n\n", rounds);
    std::printf ("%-32s %12s %12s\n", "from creation to", "median ms", "slowest ms");
    printRow ("the first processed block", firstBlocks);
    printRow ("the start sound in place", startSounds);
    std::printf ("\n");
}
