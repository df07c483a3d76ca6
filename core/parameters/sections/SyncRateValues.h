#pragma once

#include "core/parameters/sections/SyncRateNames.h"

// The lengths of the tempo divisions named by getSyncRateNames(), index for
// index, and the tempo-sync arithmetic that LFOs and graphical envelopes share.

// A division's length in whole notes: numerator / denominator.
struct SyncRateValue
{
    int numerator;
    int denominator;
};

// The tempo that synced rates use at the least, in beats per minute.
constexpr double minimumSyncTempo = 10.0;

// The division at index; an index outside the table means "1/4".
SyncRateValue getSyncRateValue (int index) noexcept;

// Beats (quarter notes) in one cycle of the division at index:
// max (timeSignatureDenominator, 1) * numerator / denominator.
double getSyncedCycleBeats (int index, int timeSignatureDenominator) noexcept;

// Cycles per second of the division at index, at max (bpm, 10).
float getSyncedRateHz (int index, double bpm, int timeSignatureDenominator) noexcept;

// Where the host's musical position (in quarter notes) lies in the division's
// cycle, 0 <= phase < 1 (also before the song start, where ppq is negative).
float getSyncedHostPhase (double ppqPosition, int index, int timeSignatureDenominator) noexcept;
