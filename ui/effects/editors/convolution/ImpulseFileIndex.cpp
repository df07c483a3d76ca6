/*
 * Finds the impulse files on the work queue and passes the result to the message thread, where
 * scanned stores it and tells the listeners only if the list differs.
 */
#include "ui/effects/editors/convolution/ImpulseFileIndex.h"

#include "core/plugin/FileWorkQueue.h"
#include "effects/modules/convolution/ConvolutionAudioProcessor.h"

JUCE_IMPLEMENT_SINGLETON (ImpulseFileIndex)

ImpulseFileIndex::~ImpulseFileIndex()
{
    clearSingletonInstance();
}

void ImpulseFileIndex::refresh()
{
    if (scanWaiting->exchange (true))
        return;

    ++scansInFlight;
    // The job shares ownership of the flag, so it can clear it even after the index is gone; the
    // weak reference is read only on the message thread.
    FileWorkQueue::add ([waiting = scanWaiting, index = juce::WeakReference<ImpulseFileIndex> (this)]
    {
        // Cleared before the search, so a refresh asked for during it queues another scan.
        waiting->store (false);
        auto scan = ConvolutionAudioProcessor::findImpulseFiles();

        juce::MessageManager::callAsync ([index, scan = std::move (scan)]
        {
            if (auto* alive = index.get())
                alive->scanned (scan);
        });
    });
}

void ImpulseFileIndex::scanned (const juce::Array<juce::File>& scan)
{
    --scansInFlight;

    if (scan == files)
        return;

    files = scan;
    listeners.call ([] (Listener& l) { l.impulseFilesChanged(); });
}
