/*
 * Runs a piece of file work on a background thread and hands its result to a completion on the
 * message thread. The byte count picks the route: the shared queue below the threshold, a progress
 * window with its own thread from the threshold up.
 */
#include "ui/editor/import/FileWorkWithProgress.h"

#include "core/plugin/FileWorkQueue.h"

void FileWorkWithProgress::run (const juce::String& title, juce::int64 bytes, juce::int64 thresholdBytes, Work work,
                                Completion completion)
{
    if (bytes < thresholdBytes)
    {
        FileWorkQueue::add ([work = std::move (work), completion = std::move (completion)]
        {
            // The work runs while this lambda's captures are being made, so it is done on the
            // queue's thread and only the completion is posted. It gets an empty progress
            // function.
            juce::MessageManager::callAsync ([completion, result = work ({})] { completion (result); });
        });
        return;
    }

    (new FileWorkWithProgress (title, std::move (work), std::move (completion)))->launchThread();
}

FileWorkWithProgress::FileWorkWithProgress (const juce::String& title, Work w, Completion c)
    : juce::ThreadWithProgressWindow (title, true, true), work (std::move (w)), completion (std::move (c))
{
}

void FileWorkWithProgress::run()
{
    // The progress function returns false once the thread has been asked to stop; the work has to
    // heed that for a cancel to take effect early.
    result = work ([this] (double done)
    {
        setProgress (done);
        return ! threadShouldExit();
    });
}

void FileWorkWithProgress::threadComplete (bool userPressedCancel)
{
    // A cancel turns a success into a failure, but an error the work itself reported is passed on
    // unchanged.
    completion (userPressedCancel && result.wasOk() ? juce::Result::fail ("Cancelled") : result);
    // Has to stay last, since no member may be touched afterwards. It relies on run creating each
    // object with new.
    delete this;
}
