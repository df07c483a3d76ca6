#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>

// The source of a juce::Value that holds one float and may be set from any
// thread, the audio thread included: store() is a lock-free atomic write, and
// the Value's listeners hear of the change on the message thread, from a
// timer that polls a changed flag (so the audio thread never posts a
// message). A NaN stands for "no value yet" and reads as a void var.
class AtomicFloatValueSource : public juce::Value::ValueSource,
                               private juce::Timer
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AtomicFloatValueSource>;

    static constexpr int notificationIntervalMs = 30;

    // A source holding initialValue; a NaN makes it start void.
    explicit AtomicFloatValueSource (float initialValue);
    ~AtomicFloatValueSource() override;

    // Any thread.
    void store (float newValue) noexcept;
    float load() const noexcept { return value.load (std::memory_order_relaxed); }

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    void timerCallback() override;

    std::atomic<float> value;
    std::atomic<bool> changed { false };
};
