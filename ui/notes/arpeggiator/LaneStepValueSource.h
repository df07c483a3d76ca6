#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The value of one step of an arpeggiator lane, for a slider's Value. A state
// read rewrites the lanes on the host's thread under the sequencer's lane
// lock, so the step is read and written under that lock, its listener joins
// and leaves the lane's listener list under it, and a change reaches the
// Value's listeners as an asynchronous change message. Made and deleted on
// the message thread; deleting it waits for a notification running on
// another thread.
class LaneStepValueSource : public juce::Value::ValueSource, private juce::ValueTree::Listener
{
public:
    LaneStepValueSource (juce::ValueTree lane, const juce::Identifier& step, const juce::CriticalSection& laneLock);
    ~LaneStepValueSource() override;

    juce::var getValue() const override;
    void setValue (const juce::var& newValue) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    juce::ValueTree lane;
    const juce::Identifier step;
    const juce::CriticalSection& lock;

    JUCE_DECLARE_NON_COPYABLE (LaneStepValueSource)
};
