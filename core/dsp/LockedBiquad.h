#pragma once

#include <juce_core/juce_core.h>

// One channel of a biquad section (transposed direct form II) whose
// coefficients a writer sets under the spin lock, marking it ready; the audio
// thread filters under the same lock. Before its first coefficients it leaves
// the signal alone.
struct LockedBiquad
{
    float processSample (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }

    // Filters in place; the caller holds the lock and has checked ready.
    void processBlock (float* samples, int numSamples) noexcept
    {
        auto z1 = s1, z2 = s2;

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = samples[i];
            const auto y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            samples[i] = y;
        }

        s1 = z1;
        s2 = z2;
    }

    // Takes the lock and filters in place once the filter has coefficients.
    void process (float* samples, int numSamples) noexcept
    {
        const juce::SpinLock::ScopedLockType sl (lock);

        if (ready)
            processBlock (samples, numSamples);
    }

    juce::SpinLock lock;
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    bool ready = false;
};
