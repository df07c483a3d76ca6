#pragma once

#include "engine/tables/PyxWavetable.h"

class PyxSynth;

namespace pyx::test
{
// A table of the generated factory content, decoded, e.g.
// "Waves/Factory/Main Osc/Analog/- Saw -.wav".
PyxWavetable::Ptr loadGeneratedTable (const juce::String& relativePath);

// Hands the table to every main oscillator of the synth at once, as a
// finished load would.
void giveEveryOscillator (PyxSynth& synth, const PyxWavetable::Ptr& table);
} // namespace pyx::test
