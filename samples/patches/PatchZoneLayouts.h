#pragma once

#include "samples/patches/MultiSamplePatchRecord.h"

#include <vector>

// The key layouts of a multisample: key ranges spread evenly over the keys
// 21..108, or around each zone's root key, and the shrinking of overlapping
// ranges. Built multisamples use them on patch records; the zone table's
// automatic mapping uses the range rules on live zones. Message thread.
namespace zonelayout
{
constexpr int lowestKey = 21;
constexpr int highestKey = 108;

struct KeyRange
{
    int low, high;
};

// x rounded to the nearest integer, halves to the even neighbour.
int nearest (double x);

// count ranges sharing out 21..108 from the bottom; the last ends at 108.
// Past 88 ranges some come out empty (low above high).
std::vector<KeyRange> spreadRanges (int count);

// The range of each root key: the keys nearer to it than to the neighbouring
// roots, the halfway key included on both sides, down to 21 below the lowest
// root and up to 108 above the highest. Roots above 127 are placed as 127.
std::vector<KeyRange> rangesAroundRootKeys (const std::vector<int>& rootKeys);

// Which of two overlapping ranges gives a key: up is how far the lower
// range reaches above its root, down how far the upper one reaches below
// its root; the one reaching further gives first, if it can.
enum class Shrink { lowerHigh, raiseLow, none };
Shrink chooseShrink (int up, int down, bool highCanFall, bool lowCanRise);

// The zone for files[index]: the whole file path, the root key its name
// gives, every velocity, the parameter set "global" and its position in the
// list as its row.
MultiSamplePatchRecord::Zone zoneForFile (const juce::StringArray& files, int index);

// The one parameter set "global" that every zone of a built multisample
// uses: every value at its default, with retrigger on.
MultiSamplePatchRecord::ParameterSet globalValues();
} // namespace zonelayout

// True when zone a's root key is below zone b's.
bool compareZoneRootKeys (const MultiSamplePatchRecord::Zone& a, const MultiSamplePatchRecord::Zone& b);

// Appends one zone per file, sorted by root key, with its range around the
// root keys.
void buildZonesAroundRootKeys (const juce::StringArray& files, MultiSamplePatchRecord& patch);

// Appends one zone per file, sorted by root key, with the keys 21..108
// shared out evenly in that order.
void spreadZonesEvenly (const juce::StringArray& files, MultiSamplePatchRecord& patch);

// Shrinks the key ranges of the patch's zones, towards each zone's root key,
// until no two overlap where that is possible; two zones with one root key
// end sharing that key.
void resolveZoneOverlaps (MultiSamplePatchRecord& patch);
