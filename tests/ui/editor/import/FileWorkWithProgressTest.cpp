/*
 * Runs a piece of file work through the runner's two paths, without a window and behind one, and
 * records how each completion arrives. The work lambdas run on another thread and talk to the test
 * through atomics, while the completion writes a plain Outcome on the message thread. The tests
 * pump the message loop themselves, since neither the window nor the completion can appear without
 * it.
 */
#include "ui/editor/import/FileWorkWithProgress.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
// Returns the first alert window on the desktop, or null if there is none. It matches by type and
// not by title, so another open alert window would be found too.
juce::AlertWindow* findProgressWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            return window;

    return nullptr;
}

struct Outcome
{
    bool done = false, completedOnMessageThread = false;
    juce::Result result = juce::Result::ok();
};

// The returned callback keeps a reference, so the Outcome has to live until the completion has
// run.
FileWorkWithProgress::Completion recordInto (Outcome& outcome)
{
    return [&outcome] (const juce::Result& r) {
        outcome = { true, juce::MessageManager::getInstance()->isThisTheMessageThread(), r };
    };
}
} // namespace

// Small work leaves the message thread at once and shows no window; the
// completion follows there with the work's result.
TEST (FileWorkWithProgressTest, SmallWorkRunsOffTheMessageThreadWithoutAWindow)
{
    Outcome outcome;
    // Starts as true so that a later false proves the work really ran and wrote its answer.
    std::atomic<bool> ranOnMessageThread { true }, release { false };
    // 10 lies below the limit of 100, which selects the path without a window; the next test
    // passes 1000.
    FileWorkWithProgress::run ("Small", 10, 100,
                               [&] (const MultiSampleContainer::Progress&) {
                                   ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                                   // Holds the work open until the test lets go, so that the
                                   // checks made before the release cannot race with its end.
                                   while (! release)
                                       juce::Thread::sleep (1);
                                   return juce::Result::fail ("full disk");
                               },
                               recordInto (outcome));

    EXPECT_FALSE (outcome.done) << "the caller does not wait for the work";
    pyx::test::runMessageLoopFor (50);
    EXPECT_FALSE (outcome.done);
    EXPECT_EQ (findProgressWindow(), nullptr);

    release = true;
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return outcome.done; }));
    EXPECT_FALSE (ranOnMessageThread);
    EXPECT_TRUE (outcome.completedOnMessageThread);
    EXPECT_EQ (outcome.result.getErrorMessage(), "full disk");
}

// Long work runs on its own thread behind the window, which goes when the
// completion has the work's result on the message thread; cancelling stops
// the work and reports it.
TEST (FileWorkWithProgressTest, LongWorkRunsBehindAWindowThatCanCancelIt)
{
    for (const bool cancel : { false, true })
    {
        Outcome outcome;
        std::atomic<bool> ranOnMessageThread { true }, release { false };
        FileWorkWithProgress::run ("Long", 1000, 100,
                                   [&] (const MultiSampleContainer::Progress& progress) {
                                       ranOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                                       // After a cancel, progress returns false and the work ends
                                       // with ok, yet the completion is expected to say
                                       // "Cancelled": the runner's verdict replaces the work's own
                                       // result.
                                       while (! release)
                                           if (! progress (0.5))
                                               return juce::Result::ok();
                                       return juce::Result::fail ("the work's own answer");
                                   },
                                   recordInto (outcome));

        ASSERT_FALSE (outcome.done) << cancel;
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([] { return findProgressWindow() != nullptr; })) << cancel;

        // When cancelling, release stays false, so the refused progress call is the one way out of
        // the work's loop.
        if (cancel)
            findProgressWindow()->exitModalState (1); // the cancel button's way
        else
            release = true;

        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return outcome.done; })) << cancel;
        EXPECT_FALSE (ranOnMessageThread) << cancel;
        EXPECT_TRUE (outcome.completedOnMessageThread) << cancel;
        EXPECT_EQ (outcome.result.getErrorMessage(), cancel ? "Cancelled" : "the work's own answer");
        EXPECT_TRUE (pyx::test::runMessageLoopUntil ([] { return findProgressWindow() == nullptr; })) << cancel;
    }
}
