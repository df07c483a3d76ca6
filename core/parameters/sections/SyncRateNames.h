#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The tempo divisions offered by every sync-rate parameter (LFOs and graphical
// envelopes). Value v of such a parameter names the division at index v:
// index = 3 * k + variant, k running over the note lengths 16/1 .. 1/256
// (longest first), variant 0 dotted ("d"), 1 plain, 2 triplet ("t").
constexpr int numSyncRates = 39;

using SyncRateNames = std::array<juce::String, numSyncRates>;

// Built on first use (thread-safe), shared by every instance and released when
// the library is unloaded.
const SyncRateNames& getSyncRateNames();
