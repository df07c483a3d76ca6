#pragma once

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
    BusyCores();
    ~BusyCores();

    BusyCores (const BusyCores&) = delete;
    BusyCores& operator= (const BusyCores&) = delete;

private:
    std::atomic<bool> stop { false };
    std::atomic<unsigned> spin { 0 };
    std::vector<std::thread> threads;
};
} // namespace pyx::test
