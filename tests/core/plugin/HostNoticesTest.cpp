/*
 * Checks when and on which thread a processor's change notices reach the host. While active, a
 * notice sent on the message thread arrives within the call, and one from another thread arrives
 * once the loop runs. While inactive, notices are collected and go out as one after activation.
 */
#include "core/plugin/HostNotices.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// What the host was told, and on which thread.
struct Host : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        received.push_back (details);
        // Once false it stays false, so one delivery on a wrong thread is enough to fail the test.
        allOnMessageThread &= juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    std::vector<ChangeDetails> received;
    bool allOnMessageThread = true;
};

struct HostNoticesTest : public ::testing::Test
{
    HostNoticesTest() { processor.addListener (&host); }
    ~HostNoticesTest() override { processor.removeListener (&host); }

    // The members are destroyed in reverse order, so notices goes before the processor it refers
    // to.
    juce::AudioProcessorGraph processor;
    Host host;
    HostNotices notices { processor };
};
} // namespace

TEST_F (HostNoticesTest, AnActiveInstanceTellsTheHostAtOnceOnTheMessageThreadAndLaterFromElsewhere)
{
    notices.activate();
    // Lets anything posted by the activation arrive before the deliveries are counted.
    pyx::test::runMessageLoopFor (10);

    notices.send (HostNotices::Details().withProgramChanged (true));
    ASSERT_EQ (host.received.size(), 1u);
    EXPECT_TRUE (host.received[0].programChanged);

    std::thread ([this] { notices.send (HostNotices::Details().withNonParameterStateChanged (true)); }).join();
    EXPECT_EQ (host.received.size(), 1u);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return host.received.size() == 2; }));
    EXPECT_TRUE (host.received[1].nonParameterStateChanged);
    EXPECT_TRUE (host.allOnMessageThread);
}

TEST_F (HostNoticesTest, WhatComesWhileInactiveIsSentMergedAfterTheNextActivation)
{
    notices.send (HostNotices::Details().withProgramChanged (true));
    // The host's thread deactivates; it waits for the message thread, which goes on running.
    std::atomic<bool> deactivated { false };
    std::thread hostThread ([&] { notices.deactivate(); deactivated = true; });
    // Joining first would block the loop that deactivate waits for, and neither thread would get
    // on.
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return deactivated.load(); }));
    hostThread.join();
    // One notice came before the deactivation and one after it; both must be in the single
    // delivery below.
    notices.send (HostNotices::Details().withNonParameterStateChanged (true));
    pyx::test::runMessageLoopFor (20);
    EXPECT_TRUE (host.received.empty()) << "an instance the host has not activated, or has deactivated, tells it nothing";

    notices.activate();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return ! host.received.empty(); }));
    // Gives a second, unmerged notice time to show up before the count.
    pyx::test::runMessageLoopFor (20);
    ASSERT_EQ (host.received.size(), 1u);
    EXPECT_TRUE (host.received[0].programChanged);
    EXPECT_TRUE (host.received[0].nonParameterStateChanged);
    EXPECT_FALSE (host.received[0].latencyChanged);
}
