// An instance of the built bundle left idle, as most of a project's are: set
// up and active, with no editor and no notes. Its threads sleep until there
// is work, so thirty of them cost a host next to nothing.

#include "Vst3Instance.h"
#include "Vst3Module.h"

#include "support/InstalledSharedData.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#ifndef PYX_VST3_BUNDLE_PATH
 #error "PYX_VST3_BUNDLE_PATH must name the built VST3 bundle"
#endif

using pyx::test::ComPtr;
using pyx::test::Vst3Instance;

namespace
{
struct ThreadTally
{
    std::string name;
    long wakeUps = 0; // voluntary context switches: each time it slept, it was woken again
};

// Every thread of this process (never another test's), by thread id.
std::map<int, ThreadTally> readThreads()
{
    std::map<int, ThreadTally> threads;

    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        ThreadTally tally;
        std::ifstream comm (task.path() / "comm");
        std::getline (comm, tally.name);
        std::ifstream status (task.path() / "status");

        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                tally.wakeUps = std::stol (line.substr (line.find (':') + 1));

        threads[std::stoi (task.path().filename().string())] = tally;
    }

    return threads;
}

// A thread the plug-in starts without a name of its own (the framework's
// longer names do not fit) takes the name of the thread that started it.
void nameThisThread (const char* name)
{
    ::prctl (PR_SET_NAME, name, 0, 0, 0);
}
} // namespace

// Counted: every thread the plug-in started, except the framework's message
// thread, which it starts with the first instance and which polls its queue
// every millisecond without an editor. It keeps the name this thread had
// then; the idle instance is made under another, and the first instance
// goes before the count. Timers and
// loaders wake as often on a loaded machine as on an idle one, so the bound
// is far above what the idle instance needs and far below a thread that
// polls every 10 ms, let alone seven.
TEST (Vst3Idle, AnIdleInstanceLeavesItsThreadsAsleep)
{
    constexpr auto measured = std::chrono::seconds (2);
    constexpr long bound = 150 * 2; // wake-ups in the window, all threads together

    pyx::test::InstalledSharedData sharedData;
    pyx::test::Vst3Module module (PYX_VST3_BUNDLE_PATH);
    ASSERT_NE (module.getFactory(), nullptr) << module.getError();
    ComPtr<Steinberg::Vst::IHostApplication> host { new pyx::test::HostApplication() };

    const auto ownName = readThreads().at ((int) ::gettid()).name;
    const auto hostThreads = readThreads();

    auto first = std::make_unique<Vst3Instance> (*module.getFactory(), *host);
    ASSERT_EQ (first->getError(), "");
    nameThisThread ("pyx-idle-host");
    Vst3Instance idle (*module.getFactory(), *host);
    nameThisThread (ownName.c_str());
    ASSERT_EQ (idle.getError(), "");
    first.reset();

    std::this_thread::sleep_for (std::chrono::seconds (1)); // the library's scan, the start sound
    const auto start = readThreads();
    std::this_thread::sleep_for (measured);
    const auto end = readThreads();

    long wakeUps = 0;
    std::ostringstream table;

    for (const auto& [id, tally] : end)
    {
        if (hostThreads.count (id) != 0 || tally.name == ownName)
            continue;

        const auto before = start.count (id) != 0 ? start.at (id).wakeUps : 0;
        wakeUps += tally.wakeUps - before;
        table << "\n  " << tally.name << " (" << id << "): " << tally.wakeUps - before;
    }

    EXPECT_LE (wakeUps, bound) << "wake-ups in " << measured.count() << " s:" << table.str();
}
