#include "core/plugin/MessageThreadRequests.h"

#include <juce_events/juce_events.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// The counter that wakes the message thread, open while any object lives:
// the first one opens it and has the event loop watch it, the last one
// closes it. Under its own lock, never under objectsLock, so the event
// loop's locks are never taken while a delivery may be waited for. A
// requesting object is alive, so its write finds the counter open; the
// message thread reads it under the lock, in case the last object has just
// closed it.
juce::CriticalSection wakeUpLock;
int wakeUpUsers = 0;
std::atomic<int> wakeUpCounter { -1 };

// Every object of the process. The message thread delivers holding the
// lock, so an object that leaves waits for a delivery under way.
juce::CriticalSection objectsLock;
std::vector<MessageThreadRequests*> objects;
bool objectLeft = false; // one left during the delivery, from its handlers

void openWakeUp (std::function<void()> onWakeUp)
{
    const juce::ScopedLock sl (wakeUpLock);

    if (wakeUpUsers++ > 0)
        return;

    const auto counter = ::eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    jassert (counter >= 0);
    wakeUpCounter.store (counter);
    juce::LinuxEventLoop::registerFdCallback (counter, [wake = std::move (onWakeUp)] (int) { wake(); });
}

void closeWakeUp()
{
    const juce::ScopedLock sl (wakeUpLock);

    if (--wakeUpUsers > 0)
        return;

    const auto counter = wakeUpCounter.exchange (-1);
    juce::LinuxEventLoop::unregisterFdCallback (counter);
    ::close (counter);
}

void wakeMessageThread() noexcept
{
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write (wakeUpCounter.load (std::memory_order_relaxed), &one, sizeof (one));
}

void clearWakeUps()
{
    const juce::ScopedLock sl (wakeUpLock);
    uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read (wakeUpCounter.load (std::memory_order_relaxed), &count, sizeof (count));
}
} // namespace

MessageThreadRequests::MessageThreadRequests (std::function<void (uint32_t)> handlerToUse)
    : handler (std::move (handlerToUse))
{
    openWakeUp ([] { deliverAll(); });

    const juce::ScopedLock sl (objectsLock);
    objects.push_back (this);
}

MessageThreadRequests::~MessageThreadRequests()
{
    {
        const juce::ScopedLock sl (objectsLock);
        objects.erase (std::find (objects.begin(), objects.end(), this));
        objectLeft = true;
    }

    closeWakeUp();
}

void MessageThreadRequests::request (uint32_t bits) noexcept
{
    if (bits != 0 && raised.fetch_or (bits, std::memory_order_acq_rel) == 0)
        wakeMessageThread();
}

// The counter is cleared before any bits are taken: a bit raised after its
// object's turn wakes the message thread again. A handler that deletes an
// object starts the walk again, so no object's turn is skipped.
void MessageThreadRequests::deliverAll()
{
    clearWakeUps();

    const juce::ScopedLock sl (objectsLock);
    objectLeft = false;

    for (size_t i = 0; i < objects.size();)
    {
        objects[i]->deliver();
        i = std::exchange (objectLeft, false) ? 0 : i + 1;
    }
}

void MessageThreadRequests::deliver()
{
    if (const auto bits = raised.exchange (0, std::memory_order_acq_rel); bits != 0)
        handler (bits);
}
