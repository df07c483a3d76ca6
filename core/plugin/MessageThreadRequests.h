#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>

// Work that any thread may ask for and the message thread carries out: up to
// 32 requests, each one bit. request() is a lock-free atomic write, so the
// audio thread can ask for file work without posting a message; a timer on
// the message thread polls the bits and hands the raised ones to the handler.
// Requests raised again before they are handled run once.
class MessageThreadRequests : private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 30;

    // The handler runs on the message thread with the raised bits.
    explicit MessageThreadRequests (std::function<void (uint32_t requests)> handler);
    ~MessageThreadRequests() override;

    // Any thread.
    void request (uint32_t bits) noexcept;

private:
    void timerCallback() override;

    const std::function<void (uint32_t)> handler;
    std::atomic<uint32_t> raised { 0 };
};
