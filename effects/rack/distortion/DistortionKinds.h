#pragma once

#include "effects/rack/distortion/Distortion.h"

#include <memory>

// The catalogue of distortion kinds by number: 0 static waveshaper, 1 complex
// waveshaper, 2 ring modulator, 3 bit crusher, 4 triode, 5 guitar combo,
// 6 diode clipper, 7 tape, 8 brassification, 9 compression, 10 limiter. The
// effect types "WShaper" .. "Brassify" host kinds 0 .. 8.
namespace pyx::distortion
{
constexpr int numKinds = 11;

// A new kind at rest with its initial controls; null outside 0 .. numKinds - 1.
// Allocates; never call it on the audio thread.
std::unique_ptr<Distortion> createKind (int kind);
} // namespace pyx::distortion
