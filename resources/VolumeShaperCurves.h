#pragma once

// The volume shaper's three gain curves, "Quarter", "Half" and "Half Sharp",
// one sync period each: a rise from 0 along an S-shaped curve, a hold at 1
// and a steep fall over the last 4 % back towards 0, so that one period ends
// where the next starts. Tabulated at build time by
// tools/VolumeShaperCurveGenerator.cpp; read-only.
namespace pyx::volumeshaper
{
constexpr int numCurves = 3;
constexpr int curveLength = 16384;

extern const float curves[numCurves][curveLength];
} // namespace pyx::volumeshaper
