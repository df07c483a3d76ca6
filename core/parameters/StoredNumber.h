#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <optional>

// A number read from a state or a preset, as this program takes it: held
// inside minimum .. maximum, or nothing when it is not finite (the reader then
// takes its default).
inline std::optional<double> storedNumberInRange (double stored, double minimum, double maximum) noexcept
{
    if (! std::isfinite (stored))
        return std::nullopt;

    return juce::jlimit (minimum, maximum, stored);
}
