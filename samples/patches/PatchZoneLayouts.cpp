/*
 * Builds key zones for a list of sample files and settles the keys their ranges share. Both
 * builders create one zone per file, sort them by root key, compute a parallel list of ranges,
 * then append the zones and resolve overlaps. That last step runs over the whole patch, so zones
 * already in it can be narrowed too.
 */
#include "samples/patches/PatchZoneLayouts.h"

#include "samples/zones/RootKeyFromFileName.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>

namespace
{
using Zone = MultiSamplePatchRecord::Zone;
using RootKeySet = std::bitset<128>;

// RootKeySet has 128 bits and set throws beyond them, so every root is clamped before it becomes
// an index.
int markableKey (int rootKey)
{
    return juce::jlimit (0, 127, rootKey);
}

std::optional<int> markedBelow (const RootKeySet& roots, int key)
{
    for (int k = key - 1; k >= 0; --k)
        if (roots[(size_t) k])
            return k;

    return std::nullopt;
}

std::optional<int> markedAbove (const RootKeySet& roots, int key)
{
    for (int k = key + 1; k < 128; ++k)
        if (roots[(size_t) k])
            return k;

    return std::nullopt;
}

// Rows are assigned from the file order before sorting, so routingId still follows the list. The
// stable sort keeps files with equal roots in list order.
std::vector<Zone> sortedZonesFor (const juce::StringArray& files)
{
    std::vector<Zone> zones;

    for (int i = 0; i < files.size(); ++i)
        zones.push_back (zonelayout::zoneForFile (files, i));

    std::stable_sort (zones.begin(), zones.end(), compareZoneRootKeys);
    return zones;
}

// ranges[k] belongs to zones[k], so the ranges must be computed for the sorted zones and be at
// least as many.
void appendWithRanges (std::vector<Zone> zones, const std::vector<zonelayout::KeyRange>& ranges,
                       MultiSamplePatchRecord& patch)
{
    for (size_t k = 0; k < zones.size(); ++k)
    {
        zones[k].lowKey = ranges[k].low;
        zones[k].highKey = ranges[k].high;
        patch.zones.push_back (zones[k]);
    }

    resolveZoneOverlaps (patch);
}

// Both ends are inclusive, so 40..50 and 50..60 overlap at 50. A range with low above high
// overlaps nothing.
bool overlap (const Zone& a, const Zone& b)
{
    return juce::jmax (a.lowKey, b.lowKey) <= juce::jmin (a.highKey, b.highKey);
}
} // namespace

namespace zonelayout
{
int nearest (double x)
{
    return (int) std::nearbyint (x);
}

std::vector<KeyRange> spreadRanges (int count)
{
    std::vector<KeyRange> ranges;
    const auto step = 88.0 / (double) juce::jmax (1, count);
    auto position = (double) lowestKey;

    for (int k = 0; k < count; ++k)
    {
        // Each low is the rounded position that ended the range before it, plus no gap. Three
        // files give a step of 29.33 and the ranges 21..49, 50..79 and 80..108.
        const auto low = nearest (position);
        position += step;
        ranges.push_back ({ low, k + 1 == count ? highestKey : juce::jmax (low, nearest (position) - 1) });
    }

    return ranges;
}

std::vector<KeyRange> rangesAroundRootKeys (const std::vector<int>& rootKeys)
{
    RootKeySet roots;

    for (const auto key : rootKeys)
        roots.set ((size_t) markableKey (key));

    std::vector<KeyRange> ranges;

    for (const auto key : rootKeys)
    {
        const auto root = markableKey (key);
        const auto previous = markedBelow (roots, root);
        const auto next = markedAbove (roots, root);
        // Roots 48 and 55 both get key 51, as 3.5 rounds to 4 below 55 and 7 / 2 is 3 above 48;
        // resolveZoneOverlaps then settles it. Equal roots share one bit and get identical ranges.
        const auto low = previous ? root - nearest ((root - *previous) * 0.5) : root - 127;
        const auto high = next ? root + (*next - root) / 2 : root + 127;
        ranges.push_back ({ low < lowestKey ? lowestKey : low, high > highestKey ? highestKey : high });
    }

    return ranges;
}

Shrink chooseShrink (int up, int down, bool highCanFall, bool lowCanRise)
{
    // A side gives only while it reaches past its root, so shrinking stops at the root key. On a
    // tie the upper range gives first.
    const auto lower = highCanFall && up > 0;
    const auto raise = lowCanRise && down > 0;

    if (up > down)
        return lower ? Shrink::lowerHigh : (raise ? Shrink::raiseLow : Shrink::none);

    return raise ? Shrink::raiseLow : (lower ? Shrink::lowerHigh : Shrink::none);
}

MultiSamplePatchRecord::Zone zoneForFile (const juce::StringArray& files, int index)
{
    MultiSamplePatchRecord::Zone zone;
    zone.path = files[index];
    zone.rootKey = rootKeyFromFileName (juce::File (files[index]).getFileNameWithoutExtension());
    zone.parameterSetId = "global";
    zone.routingId = index;
    return zone;
}

MultiSamplePatchRecord::ParameterSet globalValues()
{
    MultiSamplePatchRecord::ParameterSet set;
    set.id = "global";
    set[MultiSamplePatchRecord::retrig] = 1.0f;
    return set;
}
} // namespace zonelayout

bool compareZoneRootKeys (const Zone& a, const Zone& b)
{
    // The comparison must stay strict, as std::stable_sort requires; equal roots count as
    // equivalent.
    return a.rootKey < b.rootKey;
}

void buildZonesAroundRootKeys (const juce::StringArray& files, MultiSamplePatchRecord& patch)
{
    patch.zones.reserve (patch.zones.size() + (size_t) files.size());
    patch.parameterSets.reserve (patch.parameterSets.size() + (size_t) files.size());

    auto zones = sortedZonesFor (files);
    std::vector<int> roots;

    for (const auto& zone : zones)
        roots.push_back (zone.rootKey);

    appendWithRanges (std::move (zones), zonelayout::rangesAroundRootKeys (roots), patch);
}

void spreadZonesEvenly (const juce::StringArray& files, MultiSamplePatchRecord& patch)
{
    auto zones = sortedZonesFor (files);
    // The ranges are computed before the call because zones is moved from there and its size could
    // no longer be relied on.
    const auto ranges = zonelayout::spreadRanges ((int) zones.size());
    appendWithRanges (std::move (zones), ranges, patch);
}

void resolveZoneOverlaps (MultiSamplePatchRecord& patch)
{
    using zonelayout::Shrink;
    auto& zones = patch.zones;

    // Each pair is tried both ways round. Two zones with root 60 and range 50..70 first become
    // 50..60 and 60..70, and the reverse turn leaves both at 60..60.
    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = 0; j < zones.size(); ++j)
            while (i != j && overlap (zones[i], zones[j]))
            {
                const auto shrink = zonelayout::chooseShrink (zones[i].highKey - zones[i].rootKey,
                                                              zones[j].rootKey - zones[j].lowKey, true, true);
                // Neither range reaches past its root any more, so without this break the loop
                // would never end for zones that still overlap.
                if (shrink == Shrink::none)
                    break;

                if (shrink == Shrink::lowerHigh)
                    --zones[i].highKey;
                else
                    ++zones[j].lowKey;
            }
}
