#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <functional>

// File work that would hold the message thread up (a folder scan, a small
// container packed or unpacked) runs here, one job after another in the
// order given, on one thread that the whole process shares. A job hands its
// result to the message thread itself (juce::MessageManager::callAsync).
// The queue lives until the framework shuts down; the jobs still waiting
// then run before it goes, so no file work asked for is lost.
class FileWorkQueue : private juce::Thread,
                      private juce::DeletedAtShutdown
{
public:
    using Job = std::function<void()>;

    // Any thread.
    static void add (Job job);

    ~FileWorkQueue() override;

    JUCE_DECLARE_SINGLETON (FileWorkQueue, false)

private:
    FileWorkQueue();

    void append (Job job);
    bool takeNext (Job& next);
    void run() override;

    juce::CriticalSection queueLock;
    std::deque<Job> queue;

    JUCE_DECLARE_NON_COPYABLE (FileWorkQueue)
};
