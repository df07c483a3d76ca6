#pragma once

// How many of each section the synthesizer has; every part that sizes arrays
// by these counts takes them from here.
namespace pyx::layout
{
inline constexpr int voices = 32;
inline constexpr int mainOscillators = 3;
inline constexpr int samplerSlots = 3;
inline constexpr int soundSources = mainOscillators + samplerSlots; // main oscillators, then sampler slots
inline constexpr int filterSlots = 2;
inline constexpr int lfos = 3;
inline constexpr int envelopes = 6;    // amplitude, filter and four modulation envelopes
inline constexpr int modEnvelopes = 4;
inline constexpr int gEnvs = 3;
inline constexpr int macros = 4;
} // namespace pyx::layout
