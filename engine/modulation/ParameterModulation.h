#pragma once

#include "core/parameters/FloatParameterMod.h"

// How the voice reads parameters on the audio thread: a parameter's stored
// value beside the modulation that the matrices summed into its buffer for
// the current block. Modulation never changes the stored value.
namespace pyx::modulation
{
// True when d's buffer takes part in this block: d is always prepared, or a
// connection targets it and the matrices wrote into its buffer.
bool holdsModulation (const PyxModulationDestination& d) noexcept;

// d's modulation at absolute sample index, 0 when it holds none there.
float modulationAt (const PyxModulationDestination& d, int index) noexcept;

// The normalised value plus its modulation at index, limited to 0..1.
float modulatedNormalised (const FloatParameterMod& p, int index) noexcept;

// The real value of modulatedNormalised.
float modulatedReal (const FloatParameterMod& p, int index) noexcept;

// A value whose base lies in -1..1 (velocity sensitivities, morph velocity)
// plus d's modulation at index, limited to -1..1.
float modulatedBipolar (float base, const PyxModulationDestination& d, int index) noexcept;

// True when d holds modulation and its buffer covers start .. start + n.
bool holdsModulationOver (const PyxModulationDestination& d, int start, int n) noexcept;
} // namespace pyx::modulation

// The voice's switch reading (PluginParameter::isOn reads 0.5 itself as on).
namespace pyx::parameters
{
// A switch is on above 0.5.
bool isOn (const PluginParameter& p) noexcept;
} // namespace pyx::parameters
