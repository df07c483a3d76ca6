#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

// Work that any thread may ask for and the message thread carries out: up to
// 32 requests, each one bit. request() is a lock-free atomic write, so the
// audio thread can ask for file work without posting a message. The first
// bit raised since the last delivery also wakes the message thread through
// one counter of the process (an eventfd) that its event loop watches: a
// write that neither allocates nor waits. Woken, the message thread hands
// the raised bits of every object to its handler; while nothing is asked
// for, nothing runs. Requests raised again before they are handled run once.
class MessageThreadRequests
{
public:
    // The handler runs on the message thread with the raised bits.
    explicit MessageThreadRequests (std::function<void (uint32_t requests)> handler);
    // Waits for a delivery under way on the message thread.
    ~MessageThreadRequests();

    MessageThreadRequests (const MessageThreadRequests&) = delete;
    MessageThreadRequests& operator= (const MessageThreadRequests&) = delete;

    // Any thread.
    void request (uint32_t bits) noexcept;

private:
    // Message thread: every object's raised bits to its handler.
    static void deliverAll();
    void deliver();

    const std::function<void (uint32_t)> handler;
    std::atomic<uint32_t> raised { 0 };
};
