#include "engine/oscillators/AnalogDrift.h"

#include "engine/voice/RandomFloat.h"

namespace
{
// Built when the library loads, so that the first draw, on an audio thread,
// registers nothing and allocates nothing.
juce::SpinLock driftLock;
juce::Random driftGenerator = []
{
    juce::Random r;
    r.setSeedRandomly();
    return r;
}();
} // namespace

float nextDriftDraw() noexcept
{
    const juce::SpinLock::ScopedLockType sl (driftLock);
    return nextRandomFloat (driftGenerator) - 0.5f;
}
