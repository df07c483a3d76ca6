#pragma once

#include <juce_core/juce_core.h>

// The next float of random in [0, 1). The generator can round a draw up to
// exactly 1; such a draw becomes the largest float below 1.
inline float nextRandomFloat (juce::Random& random) noexcept
{
    const auto r = random.nextFloat();
    return r < 1.0f ? r : 0.99999988f;
}
