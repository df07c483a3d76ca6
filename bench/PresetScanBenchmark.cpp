/*
 * Times the preset library in two ways: a bare scan run to its end on the calling thread, then a
 * PresetsList whose individual calls are timed while its scans finish in between. The order
 * matters, since filtering and sorting need the presets that a finished scan delivered, and the
 * message loop must run for that delivery to happen. The files live in a folder of their own,
 * cleared before and after.
 */
#include "bench/PresetScanBenchmark.h"

#include "bench/MessageThreadTiming.h"
#include "bench/PresetLibrary.h"
#include "core/PyxAudioProcessor.h"
#include "presets/PresetsList.h"

#include <cstdio>

namespace
{
constexpr int numPresets = 2000;

using benchtiming::Clock;
using benchtiming::dispatchUntil;
using benchtiming::millisecondsSince;
} // namespace

void runPresetScanBenchmark (int)
{
    const auto root = PyxAudioProcessor::getSoundPresetsFolder().getChildFile ("Bench Library");
    root.deleteRecursively();
    writePresetLibrary (root, numPresets);
    const auto bytes = root.getChildFile ("Factory/PYX 2 Factory/Lead/Sound 0.SndPr").getSize();

    std::printf ("preset library: %d presets of the current layout, %lld bytes each\n\n", numPresets, (long long) bytes);

    {
        PresetsListInternal scan (root, ".SndPr");
        const auto start = Clock::now();
        // Calling run directly, without starting a thread, leaves thread start-up and hand-over
        // out of the figure.
        scan.run();
        const auto total = millisecondsSince (start);
        std::printf ("%-40s %10.1f ms %10.1f us per preset\n", "scan on its own thread", total, 1000.0 * total / numPresets);
    }

    auto start = Clock::now();
    PresetsList library (root, ".SndPr", {});
    const auto construction = millisecondsSince (start);

    dispatchUntil ([&] { return library.getGeneration() > 0; });

    start = Clock::now();
    // Only the call is timed; the scan it starts is complete once the generation passes 1.
    library.rescan ({});
    const auto rescanCall = millisecondsSince (start);
    dispatchUntil ([&] { return library.getGeneration() > 1; });

    // Most of an adoption is this pass over the library.
    start = Clock::now();
    library.applyFilter();
    const auto filterPass = millisecondsSince (start);

    start = Clock::now();
    // Variants 0, 3, 4 and 7 carry "Pop", so the genre alone keeps half of the 2,000 presets
    // before the search text narrows them.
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
