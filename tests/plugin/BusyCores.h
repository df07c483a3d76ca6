#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace pyx::test
{
// A spinning thread on every core while it lives, as while a host plays a
// busy project: the instance's own threads wait their turn. No more than
// that, so that the suite's other tests running beside it keep their pace.
class BusyCores
{
public:
    BusyCores()
    {
        for (auto i = std::max (1u, std::thread::hardware_concurrency()); i > 0; --i)
            threads.emplace_back ([this]
            {
                while (! stop.load (std::memory_order_relaxed))
                    spin.fetch_add (1, std::memory_order_relaxed);
            });
    }

    ~BusyCores()
    {
        stop = true;
        for (auto& t : threads)
            t.join();
    }

    BusyCores (const BusyCores&) = delete;
    BusyCores& operator= (const BusyCores&) = delete;

private:
    std::atomic<bool> stop { false };
    std::atomic<unsigned> spin { 0 };
    std::vector<std::thread> threads;
};
} // namespace pyx::test
