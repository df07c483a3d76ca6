/*
 * Follows one float from a store on another thread to a listener on the message thread, then back
 * from the juce::Value into the source. The value can be read straight after the store, but the
 * listener hears of it once the message loop runs.
 */
#include "core/plugin/AtomicFloatValueSource.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
struct CountingListener : public juce::Value::Listener
{
    void valueChanged (juce::Value& value) override
    {
        ++calls;
        lastSeen = value.getValue();
    }

    int calls = 0;
    juce::var lastSeen;
};
} // namespace

TEST (AtomicFloatValueSource, StoresFromAnotherThreadAndNotifiesOnTheMessageThread)
{
    juce::Value value (new AtomicFloatValueSource (std::nanf ("")));
    // The juce::Value keeps the source alive, so this reference holds as long as value does.
    auto& source = static_cast<AtomicFloatValueSource&> (value.getValueSource());
    CountingListener listener;
    value.addListener (&listener);

    EXPECT_TRUE (value.getValue().isVoid()) << "NaN reads as no value";

    std::thread audio ([&source] { source.store (0.25f); });
    audio.join();

    EXPECT_EQ ((double) value.getValue(), 0.25) << "readable at once";
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return listener.calls > 0; }));
    EXPECT_EQ ((double) listener.lastSeen, 0.25);

    source.store (0.25f);
    pyx::test::runMessageLoopFor (100);
    EXPECT_EQ (listener.calls, 1) << "storing the same value tells nobody";

    // A write through the value reaches the source at once and gives the second notification.
    value = 0.5;
    EXPECT_EQ (source.load(), 0.5f);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return listener.calls == 2; }));

    value.removeListener (&listener);
}
