#include "engine/oscillators/AnalogDrift.h"

#include "engine/voice/RandomFloat.h"

float nextDriftDraw() noexcept
{
    static juce::SpinLock driftLock;
    static juce::Random generator = []
    {
        juce::Random r;
        r.setSeedRandomly();
        return r;
    }();

    const juce::SpinLock::ScopedLockType sl (driftLock);
    return nextRandomFloat (generator) - 0.5f;
}
