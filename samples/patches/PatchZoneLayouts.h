#pragma once

#include "samples/patches/MultiSamplePatchRecord.h"

// The key layouts of a multisample built from sample files: one zone per
// file, its root key read from the file name, its key range either around
// the root keys or spread evenly over the keys 21..108. Message thread.
namespace zonelayout
{
constexpr int lowestKey = 21;
constexpr int highestKey = 108;

// x rounded to the nearest integer, halves to the even neighbour.
int nearest (double x);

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

// Appends one zone per file, sorted by root key: each key between two
// neighbouring roots goes to the nearer one, the lowest zone reaches down to
// 21 and the highest up to 108.
void buildZonesAroundRootKeys (const juce::StringArray& files, MultiSamplePatchRecord& patch);

// Appends one zone per file, sorted by root key, with the keys 21..108
// shared out evenly in that order.
void spreadZonesEvenly (const juce::StringArray& files, MultiSamplePatchRecord& patch);

// Shrinks the key ranges of the patch's zones, towards each zone's root key,
// until no two overlap where that is possible; two zones with one root key
// end sharing that key.
void resolveZoneOverlaps (MultiSamplePatchRecord& patch);
