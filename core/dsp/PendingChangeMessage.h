#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

// Carries change messages from the audio thread to a broadcaster's listeners
// without the audio thread posting anything: post() only raises a flag, and a
// message-thread timer sends the broadcaster's change message when it finds
// the flag raised. Several posts between two ticks make one message.
class PendingChangeMessage : private juce::Timer
{
public:
    static constexpr int intervalMs = 30;

    explicit PendingChangeMessage (juce::ChangeBroadcaster& broadcasterToNotify);
    ~PendingChangeMessage() override;

    // Any thread; lock-free.
    void post() noexcept { pending.store (true, std::memory_order_release); }

private:
    void timerCallback() override;

    juce::ChangeBroadcaster& broadcaster;
    std::atomic<bool> pending { false };
};
