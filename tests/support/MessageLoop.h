#pragma once

#include <functional>

namespace pyx::test
{
// The framework's timed dispatch loop is not built into plug-in code (no modal
// loops), so tests that need timers, change messages or the message-manager
// lock of another thread run the message loop through these.

// Dispatches messages on the calling (message) thread for the given time.
void runMessageLoopFor (int milliseconds);

// Dispatches messages until condition() holds or the timeout passes; returns
// condition().
bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);
} // namespace pyx::test
