#include "core/plugin/MessageThreadRequests.h"

MessageThreadRequests::MessageThreadRequests (std::function<void (uint32_t)> handlerToUse)
    : handler (std::move (handlerToUse))
{
    startTimer (pollIntervalMs);
}

MessageThreadRequests::~MessageThreadRequests()
{
    stopTimer();
}

void MessageThreadRequests::request (uint32_t bits) noexcept
{
    raised.fetch_or (bits, std::memory_order_release);
}

void MessageThreadRequests::timerCallback()
{
    if (const auto bits = raised.exchange (0, std::memory_order_acquire); bits != 0)
        handler (bits);
}
