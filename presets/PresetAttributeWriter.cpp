/*
 * Queues requests to drop one value from a list attribute and carries them out on a low-priority
 * thread. removeListValue appends under queueLock and wakes the thread; run drains the queue
 * through takeNext and passes each request to apply, which reads, changes and rewrites the file.
 * The thread starts with the first request and lasts until the destructor.
 */
#include "presets/PresetAttributeWriter.h"

#include "presets/OnePreset.h"
#include "presets/PresetDocument.h"

PresetAttributeWriter::PresetAttributeWriter()
    : juce::Thread ("PresetAttributeWriter")
{
}

PresetAttributeWriter::~PresetAttributeWriter()
{
    // The thread leaves once the queue is empty; waiting for it writes the rest.
    notify();
    // A negative timeout waits without limit, so no rewrite is cut off halfway.
    stopThread (-1);
}

void PresetAttributeWriter::removeListValue (const juce::File& file, const juce::String& attribute, const juce::String& value)
{
    {
        const juce::ScopedLock sl (queueLock);
        queue.push_back ({ file, attribute, value });
    }

    if (! isThreadRunning())
        startThread (juce::Thread::Priority::low);

    notify();
}

juce::CriticalSection& PresetAttributeWriter::getRewriteLock()
{
    static juce::CriticalSection rewriteLock;
    return rewriteLock;
}

bool PresetAttributeWriter::takeNext (Rewrite& next)
{
    const juce::ScopedLock sl (queueLock);

    if (queue.empty())
        return false;

    next = std::move (queue.front());
    queue.pop_front();
    return true;
}

void PresetAttributeWriter::run()
{
    for (;;)
    {
        Rewrite next;

        // Drained before the exit test, so requests queued ahead of the destructor are still
        // applied.
        while (takeNext (next))
            apply (next);

        if (threadShouldExit())
            return;

        wait (-1);
    }
}

void PresetAttributeWriter::apply (const Rewrite& rewrite)
{
    const juce::ScopedLock sl (getRewriteLock());
    auto root = pyx::presets::readWholeDocument (rewrite.file);

    if (root == nullptr || ! root->hasAttribute (rewrite.attribute))
        return;

    auto values = OnePreset::splitList (root->getStringAttribute (rewrite.attribute));
    // Takes out each exact match: "a;b;a" without "a" is written back as "b".
    values.removeString (rewrite.value);
    root->setAttribute (rewrite.attribute, values.joinIntoString (";"));
    pyx::presets::writeDocument (*root, rewrite.file);
}
