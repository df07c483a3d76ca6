#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>

namespace juce
{
// The framework's per-platform dispatch step (juce_events' native messaging):
// the benchmarks run the message loop themselves.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// How the benchmarks time work on the message thread.
namespace benchtiming
{
using Clock = std::chrono::steady_clock;

inline double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

// Runs the message loop until condition holds, for at most a minute.
inline bool dispatchUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 60000;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    return condition();
}

// Runs the message loop for a while, for background work to settle.
inline void dispatchFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    dispatchUntil ([end] { return juce::Time::getMillisecondCounter() >= end; });
}

// Delivers the messages already waiting, and those they post in turn.
inline void dispatchPendingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace benchtiming
