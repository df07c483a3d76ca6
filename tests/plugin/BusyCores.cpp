/*
 * Keeps one thread per reported core counting until the destructor raises the flag and joins them.
 */
#include "BusyCores.h"

#include <algorithm>

namespace pyx::test
{
BusyCores::BusyCores()
{
    // hardware_concurrency may report 0; one thread then still runs.
    for (auto i = std::max (1u, std::thread::hardware_concurrency()); i > 0; --i)
        threads.emplace_back ([this]
        {
            while (! stop.load (std::memory_order_relaxed))
                spin.fetch_add (1, std::memory_order_relaxed);
        });
}

BusyCores::~BusyCores()
{
    stop = true;
    for (auto& t : threads)
        t.join();
}
} // namespace pyx::test
