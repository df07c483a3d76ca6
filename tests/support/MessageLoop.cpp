/*
 * Pumps the platform's message queue by hand, one dispatch step at a time, until a deadline passes
 * or a condition holds.
 */
#include "support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's per-platform dispatch step (juce_events' native messaging).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace pyx::test
{
namespace
{
void dispatchPendingMessages()
{
    // With true the step returns at once on an empty queue; the short sleep then keeps the
    // callers' loops from spinning.
    if (! juce::dispatchNextMessageOnSystemQueue (true))
        juce::Thread::sleep (1);
}
} // namespace

void runMessageLoopFor (int milliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        dispatchPendingMessages();
}

bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    jassert (juce::MessageManager::getInstance()->isThisTheMessageThread());
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        dispatchPendingMessages();

    // Asked once more because the last dispatch before the deadline may have fulfilled it, so the
    // condition must tolerate repeated calls.
    return condition();
}
} // namespace pyx::test
