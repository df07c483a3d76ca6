/*
 * Checks how request bits raised on any thread are gathered per object and handed to its handler
 * on the message thread. The requests are made on a thread that is joined before the message loop
 * runs, so the tests know what is pending when delivery starts. The second test lets handlers
 * change the set of objects during delivery.
 */
#include "core/plugin/MessageThreadRequests.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
// What a handler was given, and whether always on the message thread.
struct Deliveries
{
    std::vector<uint32_t> calls;
    bool allOnMessageThread = true;

    void record (uint32_t bits)
    {
        calls.push_back (bits);
        allOnMessageThread &= juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    std::function<void (uint32_t)> handler()
    {
        // Captures this, so the Deliveries must outlive the object given the handler; the tests
        // declare it first.
        return [this] (uint32_t bits) { record (bits); };
    }
};
} // namespace

TEST (MessageThreadRequests, BitsRaisedOnOtherThreadsReachTheHandlerOnTheMessageThreadOnce)
{
    Deliveries seen;
    MessageThreadRequests requests (seen.handler());

    std::thread audio ([&requests] {
        // The bits are combined with or: 1, 4, 1, 0 and 4 give 5.
        for (const auto bits : { 1u, 4u, 1u, 0u, 4u })
            requests.request (bits);
    });
    audio.join();

    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&seen] { return ! seen.calls.empty(); }));
    // Leaves time for a wrong second delivery to arrive.
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (seen.calls, std::vector<uint32_t> { 5u }) << "raised again before the delivery: handled once";
    EXPECT_TRUE (seen.allOnMessageThread);

    std::thread later ([&requests] { requests.request (2); });
    later.join();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&seen] { return seen.calls.size() == 2; }));
    EXPECT_EQ (seen.calls.back(), 2u) << "a request after a delivery wakes the message thread again";
}

// Raised before the walk, each object's bits are delivered whatever the
// handlers before it do: one deletes the next object, one raises its own bit
// again, which comes with the next delivery.
TEST (MessageThreadRequests, NoObjectIsSkippedWhileHandlersDeleteOthersOrRaiseAgain)
{
    Deliveries first, deleted, last;
    std::unique_ptr<MessageThreadRequests> second;
    // Captures second by reference, so the handler can be made while second is still empty.
    MessageThreadRequests deleting ([&] (uint32_t bits) { first.record (bits); second.reset(); });
    second = std::make_unique<MessageThreadRequests> (deleted.handler());
    MessageThreadRequests* self = nullptr;
    MessageThreadRequests raisingAgain ([&] (uint32_t bits) {
        last.record (bits);
        // Raises again only on the first delivery, as otherwise each delivery would cause another
        // without end.
        if (last.calls.size() == 1)
            self->request (8);
    });
    // Must be set before the first request, because the handler goes through it.
    self = &raisingAgain;

    std::thread audio ([&] {
        deleting.request (1);
        second->request (2);
        raisingAgain.request (4);
    });
    audio.join();

    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&last] { return last.calls.size() == 2; }));
    EXPECT_EQ (first.calls, std::vector<uint32_t> { 1u });
    // The 8 comes in a call of its own and is neither merged into the 4 nor lost.
    EXPECT_EQ (last.calls, (std::vector<uint32_t> { 4u, 8u }));
    EXPECT_TRUE (deleted.calls.empty()) << "deleted before its turn";
    EXPECT_TRUE (first.allOnMessageThread && last.allOnMessageThread);
}
