/*
 * Checks a flag on a timer and sends one change message per tick, however often the flag was set
 * before.
 */
#include "core/dsp/PendingChangeMessage.h"

PendingChangeMessage::PendingChangeMessage (juce::ChangeBroadcaster& broadcasterToNotify)
    : broadcaster (broadcasterToNotify)
{
    startTimer (intervalMs);
}

PendingChangeMessage::~PendingChangeMessage()
{
    stopTimer();
}

void PendingChangeMessage::timerCallback()
{
    if (pending.exchange (false, std::memory_order_acq_rel))
        broadcaster.sendChangeMessage();
}
