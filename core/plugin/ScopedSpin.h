#pragma once

#include <juce_core/juce_core.h>

// Holds a spin lock for its scope: one try, then 20 more, then yielding
// between tries. Guards the process-wide objects that plug-in instances and
// editors share (their user counts and current instances).
class ScopedSpin
{
public:
    explicit ScopedSpin (juce::SpinLock& lockToTake) : lock (lockToTake)
    {
        for (int attempt = 0; attempt < 21; ++attempt)
            if (lock.tryEnter())
                return;

        while (! lock.tryEnter())
            juce::Thread::yield();
    }

    ~ScopedSpin() { lock.exit(); }

private:
    juce::SpinLock& lock;
    JUCE_DECLARE_NON_COPYABLE (ScopedSpin)
};
