/*
 * Merges notices into one pending set and passes it to the processor while the instance is active.
 * send() and activate() both lead to deliver(), directly or through the async update, and
 * deliver() takes deliveryLock before pendingLock.
 */
#include "core/plugin/HostNotices.h"

namespace
{
// A flag set in either notice stays set: latency earlier and program later give one notice with
// both.
HostNotices::Details merged (const std::optional<HostNotices::Details>& earlier, const HostNotices::Details& later)
{
    if (! earlier.has_value())
        return later;

    return HostNotices::Details()
        .withLatencyChanged (earlier->latencyChanged || later.latencyChanged)
        .withParameterInfoChanged (earlier->parameterInfoChanged || later.parameterInfoChanged)
        .withProgramChanged (earlier->programChanged || later.programChanged)
        .withNonParameterStateChanged (earlier->nonParameterStateChanged || later.nonParameterStateChanged);
}
} // namespace

HostNotices::HostNotices (juce::AudioProcessor& processorToNotify) : processor (processorToNotify) {}

HostNotices::~HostNotices()
{
    cancelPendingUpdate();
}

void HostNotices::send (const Details& details)
{
    {
        const std::scoped_lock lock (pendingLock);
        pending = merged (pending, details);
    }

    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        deliver();
    else
        triggerAsyncUpdate();
}

void HostNotices::activate()
{
    {
        const std::scoped_lock lock (deliveryLock);
        active = true;
    }

    triggerAsyncUpdate();
}

void HostNotices::deactivate()
{
    const std::scoped_lock lock (deliveryLock);
    active = false;
}

void HostNotices::handleAsyncUpdate()
{
    deliver();
}

void HostNotices::deliver()
{
    const std::scoped_lock lock (deliveryLock);

    // Returns before the swap, so the notice stays pending until activation.
    if (! active)
        return;

    std::optional<Details> toSend;

    {
        const std::scoped_lock pendingGuard (pendingLock);
        toSend.swap (pending);
    }

    // pendingLock is free again here, so a send() made from inside this call does not block on it.
    if (toSend.has_value())
        processor.updateHostDisplay (*toSend);
}
