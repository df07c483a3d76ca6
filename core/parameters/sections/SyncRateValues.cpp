/*
 * Turns a sync-rate index into a note length, and from that into a cycle's beats, a rate in Hz or
 * a phase at the host's position. The rate and phase functions both go through the beat
 * calculation, so they share its fallback for bad indices.
 */
#include "core/parameters/sections/SyncRateValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Index for index with the names: dotted, plain and triplet of each length.
constexpr std::array<SyncRateValue, numSyncRates> syncRateValues { {
    { 24, 1 }, { 16, 1 }, { 32, 3 },   // 16/1
    { 12, 1 }, { 8, 1 },  { 16, 3 },   // 8/1
    { 6, 1 },  { 4, 1 },  { 8, 3 },    // 4/1
    { 3, 1 },  { 2, 1 },  { 4, 3 },    // 2/1
    { 3, 2 },  { 1, 1 },  { 2, 3 },    // 1/1
    { 3, 4 },  { 1, 2 },  { 1, 3 },    // 1/2
    { 3, 8 },  { 1, 4 },  { 2, 12 },   // 1/4
    { 3, 16 }, { 1, 8 },  { 2, 24 },   // 1/8
    { 3, 32 }, { 1, 16 }, { 2, 48 },   // 1/16
    { 3, 64 }, { 1, 32 }, { 1, 48 },   // 1/32
    { 3, 128 }, { 1, 64 }, { 1, 96 },  // 1/64
    { 3, 256 }, { 1, 128 }, { 1, 192 }, // 1/128
    { 3, 512 }, { 1, 256 }, { 1, 384 }, // 1/256
} };

constexpr SyncRateValue quarterNote { 1, 4 };
} // namespace

SyncRateValue getSyncRateValue (int index) noexcept
{
    if (index < 0 || index >= numSyncRates)
        return quarterNote;

    return syncRateValues[(size_t) index];
}

double getSyncedCycleBeats (int index, int timeSignatureDenominator) noexcept
{
    const auto value = getSyncRateValue (index);
    // In 4/4, index 19 (1/4) gives 4 * 1 / 4 = 1 beat. The lower bound of 1 keeps the result above
    // zero, since callers divide by it.
    return std::max (timeSignatureDenominator, 1) * (double) value.numerator / (double) value.denominator;
}

float getSyncedRateHz (int index, double bpm, int timeSignatureDenominator) noexcept
{
    const auto secondsPerBeat = 60.0 / std::max (bpm, minimumSyncTempo);
    // At 120 bpm a beat lasts 0.5 s, so a one-beat cycle runs at 2 Hz.
    return (float) (1.0 / (getSyncedCycleBeats (index, timeSignatureDenominator) * secondsPerBeat));
}

float getSyncedHostPhase (double ppqPosition, int index, int timeSignatureDenominator) noexcept
{
    const auto cycles = ppqPosition / getSyncedCycleBeats (index, timeSignatureDenominator);
    // Floor rounds downwards, so -0.25 cycles gives 0.75.
    const auto phase = (float) (cycles - std::floor (cycles));
    return phase < 1.0f ? phase : 0.0f; // a tiny negative fraction rounds up to 1
}
