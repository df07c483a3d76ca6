#include "ui/controls/parameters/ControlUpdate.h"

#include <algorithm>
#include <vector>

namespace pyx::controls
{
// The one timer of all controls: it hands the raised updates to their
// controls. Lives while any control does; message thread only, apart from
// the flag that tells it something was raised and the thread it was made on,
// which any thread compares its own with (asking the message manager takes
// a lock).
class ControlUpdate::Poller : private juce::Timer
{
public:
    Poller() { startTimer (pollIntervalMs); }
    ~Poller() override { stopTimer(); }

    bool isMessageThread() const noexcept { return juce::Thread::getCurrentThreadId() == messageThread; }

    void add (ControlUpdate& update) { updates.push_back (&update); }

    // An update removed while the tick runs (a control deleted by another's
    // update) is blanked and dropped once the tick is over.
    void remove (ControlUpdate& update)
    {
        const auto found = std::find (updates.begin(), updates.end(), &update);

        if (found == updates.end())
            return;

        if (delivering)
            *found = nullptr;
        else
            updates.erase (found);
    }

    std::atomic<bool> anyRaised { false };

private:
    const juce::Thread::ThreadID messageThread = juce::Thread::getCurrentThreadId();

    void timerCallback() override
    {
        if (! anyRaised.exchange (false, std::memory_order_acquire))
            return;

        delivering = true;

        for (size_t i = 0; i < updates.size(); ++i)
            if (auto* update = updates[i]; update != nullptr && update->raised.exchange (false, std::memory_order_acquire))
                update->update();

        delivering = false;
        updates.erase (std::remove (updates.begin(), updates.end(), nullptr), updates.end());
    }

    std::vector<ControlUpdate*> updates;
    bool delivering = false;
};

ControlUpdate::ControlUpdate (std::function<void()> updateToRun)
    : update (std::move (updateToRun))
{
    poller->add (*this);
}

ControlUpdate::~ControlUpdate()
{
    poller->remove (*this);
}

void ControlUpdate::request() noexcept
{
    if (poller->isMessageThread())
    {
        raised.store (false, std::memory_order_relaxed); // a pending update would only repeat this one
        update();
        return;
    }

    raised.store (true, std::memory_order_release);
    poller->anyRaised.store (true, std::memory_order_release);
}
} // namespace pyx::controls
