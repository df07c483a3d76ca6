#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

namespace pyx::controls
{
// How a control follows its parameter from any thread. A change on the
// message thread updates the control at once. A change from another thread
// (the audio thread under MIDI learn, a host's automation thread) only raises
// the control's flag: no lock, no allocation, no message posted. A timer that
// every control shares runs the raised updates on the message thread at its
// next tick, once however many changes came, so the update shows the latest
// value. Made and destroyed on the message thread, by a control that stops
// listening to its parameter before this goes.
class ControlUpdate
{
public:
    static constexpr int pollIntervalMs = 10;

    explicit ControlUpdate (std::function<void()> update);
    ~ControlUpdate();

    // Any thread.
    void request() noexcept;

private:
    class Poller;

    const std::function<void()> update;
    std::atomic<bool> raised { false };
    juce::SharedResourcePointer<Poller> poller;

    JUCE_DECLARE_NON_COPYABLE (ControlUpdate)
};
} // namespace pyx::controls
