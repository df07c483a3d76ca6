/*
 * Runs jobs in order on one thread, started by the first add() and asleep while the queue is
 * empty.
 */
#include "core/plugin/FileWorkQueue.h"

JUCE_IMPLEMENT_SINGLETON (FileWorkQueue)

FileWorkQueue::FileWorkQueue() : juce::Thread ("FileWork") {}

FileWorkQueue::~FileWorkQueue()
{
    // The thread leaves once the queue is empty; waiting for it runs the rest.
    stopThread (-1);
    clearSingletonInstance();
}

void FileWorkQueue::add (Job job)
{
    getInstance()->append (std::move (job));
}

void FileWorkQueue::append (Job job)
{
    const juce::ScopedLock sl (queueLock);
    queue.push_back (std::move (job));

    if (! isThreadRunning())
        startThread (juce::Thread::Priority::low);

    notify();
}

bool FileWorkQueue::takeNext (Job& next)
{
    const juce::ScopedLock sl (queueLock);

    if (queue.empty())
        return false;

    next = std::move (queue.front());
    queue.pop_front();
    return true;
}

void FileWorkQueue::run()
{
    for (;;)
    {
        Job next;

        // The job runs with queueLock released, so add() need not wait for it.
        while (takeNext (next))
            next();

        if (threadShouldExit())
            return;

        // A notify() that comes before this wait ends it at once, so a job added in between is not
        // missed.
        wait (-1);
    }
}
