#pragma once

#include "samples/containers/MultiSampleContainer.h"

#include <juce_gui_basics/juce_gui_basics.h>

// File work (packing or unpacking a container) off the message thread: long
// work behind a progress window with a cancel button, short work quietly on
// the file work queue. Either way the completion runs later on the message
// thread with the work's result; the window deletes itself when it is done.
class FileWorkWithProgress : private juce::ThreadWithProgressWindow
{
public:
    using Work = std::function<juce::Result (const MultiSampleContainer::Progress&)>;
    using Completion = std::function<void (const juce::Result&)>;

    // Work of fewer than thresholdBytes goes to the file work queue without a window.
    static void run (const juce::String& title, juce::int64 bytes, juce::int64 thresholdBytes, Work work,
                     Completion completion);

private:
    FileWorkWithProgress (const juce::String& title, Work work, Completion completion);

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    Work work;
    Completion completion;
    juce::Result result = juce::Result::ok();
};
