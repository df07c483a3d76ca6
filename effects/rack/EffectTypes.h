#pragma once

// The effect types a rack slot can host. A type is an index into
// effectTypeNames; the names are also what the slot panel offers, what the
// display's tabs show and how the skin finds each type's editor layout.
// Type 0 hosts nothing and 17 is reserved (empty name, hosts nothing).
namespace pyx::effects
{
constexpr int numEffectTypes = 28;

constexpr int noEffect = 0;
constexpr int chorus = 1;
constexpr int phaser = 2;
constexpr int hall = 3;
constexpr int delay = 4;
constexpr int pingPong = 5;
constexpr int plate = 6;
constexpr int firstDistortion = 7; // "WShaper"; the nine distortion types run to "Brassify" (15)
constexpr int numDistortionTypes = 9;
constexpr int compressor = 16;
constexpr int dimensionExpander = 18;
constexpr int lumivex = 19;
constexpr int limiter = 20;
constexpr int multibandLimiter = 21;
constexpr int multibandCompressor = 22;
constexpr int volumeShaper = 23;
constexpr int ensemble = 24;
constexpr int disperser = 25;
constexpr int convolution = 26;
constexpr int dualDelay = 27;

// True for 0 .. numEffectTypes - 1.
constexpr bool isEffectType (int type) noexcept { return type >= 0 && type < numEffectTypes; }
} // namespace pyx::effects

extern const char* const effectTypeNames[pyx::effects::numEffectTypes];
