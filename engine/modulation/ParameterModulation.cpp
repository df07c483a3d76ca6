/*
 * Adds one sample of a destination's modulation buffer to a base value and limits the sum, so that
 * modulation can never push a reading out of range.
 */
#include "engine/modulation/ParameterModulation.h"

#include <algorithm>

namespace pyx::modulation
{
bool holdsModulation (const PyxModulationDestination& d) noexcept
{
    return d.forceActive || (d.useCount > 0 && ! d.modulationBuffer.hasBeenCleared());
}

float modulationAt (const PyxModulationDestination& d, int index) noexcept
{
    // An unused or cleared buffer and an index outside it both read as 0, which leaves the callers
    // with their base value alone.
    if (! holdsModulation (d) || index < 0 || index >= d.modulationBuffer.getNumSamples())
        return 0.0f;

    return d.modulationBuffer.getSample (0, index);
}

float modulatedNormalised (const FloatParameterMod& p, int index) noexcept
{
    return std::clamp (p.getValue() + modulationAt (p, index), 0.0f, 1.0f);
}

float modulatedReal (const FloatParameterMod& p, int index) noexcept
{
    return p.normalisedToReal (modulatedNormalised (p, index));
}

float modulatedBipolar (float base, const PyxModulationDestination& d, int index) noexcept
{
    return std::clamp (base + modulationAt (d, index), -1.0f, 1.0f);
}

bool holdsModulationOver (const PyxModulationDestination& d, int start, int n) noexcept
{
    // The end is exclusive: start 64 with n 64 still fits a buffer of 128 samples.
    return holdsModulation (d) && start + n <= d.modulationBuffer.getNumSamples();
}
} // namespace pyx::modulation

namespace pyx::parameters
{
bool isOn (const PluginParameter& p) noexcept
{
    return p.getValue() > 0.5f;
}
} // namespace pyx::parameters
