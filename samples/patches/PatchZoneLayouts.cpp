#include "samples/patches/PatchZoneLayouts.h"

#include "samples/zones/RootKeyFromFileName.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>

namespace zonelayout
{
int nearest (double x)
{
    return (int) std::nearbyint (x);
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

namespace
{
using Zone = MultiSamplePatchRecord::Zone;
using RootKeySet = std::bitset<128>;

// Names above G8 lie past the last note; the layout places them as note 127.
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

std::vector<Zone> sortedZonesFor (const juce::StringArray& files)
{
    std::vector<Zone> zones;

    for (int i = 0; i < files.size(); ++i)
        zones.push_back (zonelayout::zoneForFile (files, i));

    std::stable_sort (zones.begin(), zones.end(), compareZoneRootKeys);
    return zones;
}

bool overlap (const Zone& a, const Zone& b)
{
    return juce::jmax (a.lowKey, b.lowKey) <= juce::jmin (a.highKey, b.highKey);
}

// One step of shrinking a pair: the range reaching further from its root
// gives first. False when neither can give any more.
bool shrinkPair (Zone& i, Zone& j)
{
    const auto up = i.highKey - i.rootKey;
    const auto down = j.rootKey - j.lowKey;
    const auto lowerHigh = [&] { return up > 0 ? (--i.highKey, true) : false; };
    const auto raiseLow = [&] { return down > 0 ? (++j.lowKey, true) : false; };

    return up > down ? (lowerHigh() || raiseLow()) : (raiseLow() || lowerHigh());
}
} // namespace

bool compareZoneRootKeys (const Zone& a, const Zone& b)
{
    return a.rootKey < b.rootKey;
}

void buildZonesAroundRootKeys (const juce::StringArray& files, MultiSamplePatchRecord& patch)
{
    using namespace zonelayout;
    patch.zones.reserve (patch.zones.size() + (size_t) files.size());
    patch.parameterSets.reserve (patch.parameterSets.size() + (size_t) files.size());

    RootKeySet roots;
    auto zones = sortedZonesFor (files);

    for (const auto& zone : zones)
        roots.set ((size_t) markableKey (zone.rootKey));

    for (auto& zone : zones)
    {
        const auto root = markableKey (zone.rootKey);
        const auto previous = markedBelow (roots, root);
        const auto next = root >= 127 ? std::nullopt : markedAbove (roots, root);

        zone.lowKey = previous ? root - nearest ((root - *previous) * 0.5) : root - 127;
        zone.highKey = next ? root + (*next - root) / 2 : root + 127;

        if (zone.lowKey <= lowestKey - 1)
            zone.lowKey = lowestKey;

        if (zone.highKey >= highestKey + 1)
            zone.highKey = highestKey;

        patch.zones.push_back (zone);
    }

    resolveZoneOverlaps (patch);
}

void spreadZonesEvenly (const juce::StringArray& files, MultiSamplePatchRecord& patch)
{
    using namespace zonelayout;
    const auto zones = sortedZonesFor (files);
    const auto step = 88.0 / (double) juce::jmax (1, (int) zones.size());
    auto position = (double) lowestKey;

    for (size_t k = 0; k < zones.size(); ++k)
    {
        auto zone = zones[k];
        zone.lowKey = nearest (position);
        position += step;
        zone.highKey = juce::jmax (zone.lowKey, nearest (position) - 1);

        if (k + 1 == zones.size())
            zone.highKey = highestKey;

        patch.zones.push_back (zone);
    }

    resolveZoneOverlaps (patch);
}

void resolveZoneOverlaps (MultiSamplePatchRecord& patch)
{
    auto& zones = patch.zones;

    for (size_t i = 0; i < zones.size(); ++i)
        for (size_t j = 0; j < zones.size(); ++j)
            if (i != j)
                while (overlap (zones[i], zones[j]))
                    if (! shrinkPair (zones[i], zones[j]))
                        break;
}
