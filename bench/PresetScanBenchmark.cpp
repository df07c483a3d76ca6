#include "bench/PresetScanBenchmark.h"

#include "core/PyxAudioProcessor.h"
#include "presets/PresetSaving.h"
#include "presets/PresetsList.h"

#include <chrono>
#include <cstdio>

namespace juce
{
// The framework's per-platform dispatch step (juce_events' native messaging):
// the benchmark runs the message loop itself to receive the scan's message.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr int numPresets = 2000;
constexpr int numVariants = 8;

using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// A whole sound with one of a few headers, copied into banks and folders.
void writeLibrary (const juce::File& root)
{
    PyxAudioProcessor processor;
    const char* const genres[] = { "Pop", "Techno", "Ambient", "Cinematic" };
    const char* const categories[] = { "Lead", "Pad", "Bass", "Keys" };
    const char* const banks[] = { "Factory/PYX 2 Factory", "User/User Presets", "DLC/Pack One", "DLC/Pack Two" };
    juce::Array<juce::File> variants;

    for (int v = 0; v < numVariants; ++v)
    {
        PresetMetadata metadata;
        metadata.category = categories[v % 4];
        metadata.genres = { genres[v % 4], genres[(v + 1) % 4] };
        metadata.userTags = { "tag" + juce::String (v) };
        metadata.author = "Bench";
        metadata.rating = v % 6;
        variants.add (root.getChildFile ("variant" + juce::String (v) + ".xml"));
        pyx::presets::writeSoundPreset (processor, variants.getLast(), metadata);
    }

    for (int i = 0; i < numPresets; ++i)
    {
        const auto file = root.getChildFile (banks[i % 4]).getChildFile (categories[(i / 4) % 4])
                              .getChildFile ("Sound " + juce::String (i) + ".SndPr");
        file.getParentDirectory().createDirectory();
        variants[i % numVariants].copyFileTo (file);
    }

    for (const auto& variant : variants)
        variant.deleteFile();
}

bool dispatchUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 60000;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    return condition();
}

} // namespace

void runPresetScanBenchmark (int)
{
    const auto root = PyxAudioProcessor::getSoundPresetsFolder().getChildFile ("Bench Library");
    root.deleteRecursively();
    writeLibrary (root);
    const auto bytes = root.getChildFile ("Factory/PYX 2 Factory/Lead/Sound 0.SndPr").getSize();

    std::printf ("preset library: %d presets of the current layout, %lld bytes each\n\n", numPresets, (long long) bytes);

    {
        PresetsListInternal scan (root, ".SndPr");
        const auto start = Clock::now();
        scan.run();
        const auto total = millisecondsSince (start);
        std::printf ("%-40s %10.1f ms %10.1f us per preset\n", "scan on its own thread", total, 1000.0 * total / numPresets);
    }

    auto start = Clock::now();
    PresetsList library (root, ".SndPr", {});
    const auto construction = millisecondsSince (start);

    dispatchUntil ([&] { return library.getGeneration() > 0; });

    start = Clock::now();
    library.rescan ({});
    const auto rescanCall = millisecondsSince (start);
    dispatchUntil ([&] { return library.getGeneration() > 1; });

    // Most of an adoption is this pass over the library.
    start = Clock::now();
    library.applyFilter();
    const auto filterPass = millisecondsSince (start);

    start = Clock::now();
    library.getFilter().selectedGenres = { "Pop" };
    library.getFilter().searchText = "1";
    library.getFilter().sendSynchronousChangeMessage();
    const auto filtering = millisecondsSince (start);

    start = Clock::now();
    library.sortPresets (2, false);
    const auto sorting = millisecondsSince (start);

    std::printf ("%-40s %10.3f ms\n", "message thread: library construction", construction);
    std::printf ("%-40s %10.3f ms\n", "message thread: rescan call", rescanCall);
    std::printf ("%-40s %10.3f ms\n", "message thread: adoption's filter pass", filterPass);
    std::printf ("%-40s %10.3f ms (%d shown)\n", "message thread: filter change", filtering,
                 library.getFilteredPresets().size());
    std::printf ("%-40s %10.3f ms\n\n", "message thread: sort by rating", sorting);

    root.deleteRecursively();
}
