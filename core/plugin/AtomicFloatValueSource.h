#pragma once

#include "core/plugin/MessageThreadRequests.h"

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>

// The source of a juce::Value that holds one float and may be set from any
// thread, the audio thread included: store() is a lock-free atomic write, and
// a change raises a request through which the Value's listeners hear of it on
// the message thread (so the audio thread never posts a message, and nothing
// runs while the value stays). A NaN stands for "no value yet" and reads as a
// void var.
class AtomicFloatValueSource : public juce::Value::ValueSource
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<AtomicFloatValueSource>;

    // A source holding initialValue; a NaN makes it start void.
    explicit AtomicFloatValueSource (float initialValue);

    // Any thread.
    void store (float newValue) noexcept;
    float load() const noexcept { return value.load (std::memory_order_relaxed); }

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    std::atomic<float> value;
    MessageThreadRequests changed { [this] (uint32_t) { sendChangeMessage (true); } };
};
