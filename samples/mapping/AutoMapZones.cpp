/*
 * Lays the loaded zones of one slot out over the keys 21 to 108. autoMapZones picks the layout:
 * spreading and mapping around root keys first sort the rows by root key, so that row k takes the
 * kth range, while consecutive keys keep the rows in their present order. These three end by
 * parting every pair of rows that still overlaps; reading root keys from file names leaves the
 * ranges alone. The layouts clear applyToSelection and do not set it again.
 */
#include "samples/mapping/AutoMapZones.h"

#include "samples/patches/PatchZoneLayouts.h"
#include "samples/zones/RootKeyFromFileName.h"

namespace
{
using Source = PyxMultisamplerDataSource;

// The layouts address the rows of the zones that play a sample; a row of a
// zone without one, wherever a sort left it, keeps its keys.
using Rows = std::vector<int>;

Rows sortByRootKey (Source& source)
{
    // With several rows selected and the flag still set, each key written for one row would go to
    // all the selected ones.
    source.applyToSelection = false;
    source.sortZones (Source::byRootKey, false, false);
    return source.getLoadedRows();
}

void resolveAllOverlaps (Source& source)
{
    const auto rows = source.getLoadedRows();

    // Each pair is visited once. That is enough, because a pass only lowers high keys and raises
    // low keys, so rows once parted stay parted.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t k = i + 1; k < rows.size(); ++k)
            resolveRowOverlap (rows[i], rows[k], source);
}

void spreadRows (Source& source)
{
    const auto rows = sortByRootKey (source);
    const auto ranges = zonelayout::spreadRanges ((int) rows.size());

    for (size_t k = 0; k < rows.size(); ++k)
    {
        source.setZoneLowKey (rows[k], ranges[k].low);
        source.setZoneHighKey (rows[k], ranges[k].high);
    }

    resolveAllOverlaps (source);
}

void mapRowsConsecutively (Source& source)
{
    source.applyToSelection = false;
    const auto rows = source.getLoadedRows();
    // Starts at key 36 unless the rows would then run past 108. 10 rows start at 36; 80 rows start
    // at 109 - 80 = 29 and end on 108; from 88 rows on the start is 21.
    const auto start = juce::jmax (zonelayout::lowestKey, juce::jmin (36, zonelayout::highestKey + 1 - (int) rows.size()));

    for (size_t k = 0; k < rows.size(); ++k)
    {
        const auto key = start + (int) k;
        source.setZoneLowKey (rows[k], key);
        source.setZoneHighKey (rows[k], key);
        source.setZoneRootKey (rows[k], key);
    }

    resolveAllOverlaps (source);
}

void readRootKeysFromFileNames (Source& source)
{
    source.applyToSelection = false;

    for (const auto row : source.getLoadedRows())
        source.setZoneRootKey (row, rootKeyFromFileName (source.getZoneSampleName (row)));
}
} // namespace

void autoMapZones (Source& source, int mode, bool pitchDownOnly)
{
    switch (mode)
    {
        case automap::spreadEvenly: spreadRows (source); break;
        case automap::aroundRootKeys:
        case automap::aroundRootKeys + 1: mapZonesAroundRootKeys (source, pitchDownOnly); break;
        case automap::consecutiveKeys: mapRowsConsecutively (source); break;
        case automap::rootKeysFromFileNames: readRootKeysFromFileNames (source); break;
        default: break;
    }
}

void mapZonesAroundRootKeys (Source& source, bool pitchDownOnly)
{
    // Setting each root key again settles a fractional one on its whole number.
    for (const auto row : source.getLoadedRows())
        source.setZoneRootKey (row, source.getZoneRootKey (row));

    const auto rows = sortByRootKey (source);
    std::vector<int> roots;

    // Read after the sort, so the roots rise with k and roots[k - 1] is the next lower one.
    for (const auto row : rows)
        roots.push_back (source.getZoneRootKey (row));

    const auto around = zonelayout::rangesAroundRootKeys (roots);

    for (size_t k = 0; k < rows.size(); ++k)
    {
        const auto row = rows[k];
        const auto root = roots[k];
        source.setZoneRootKey (row, root);

        if (pitchDownOnly)
        {
            // Roots 40, 52 and 60 give the ranges 21-40, 41-52 and 53-60. Both ends stop at 108.
            const auto below = k > 0 ? roots[k - 1] : -1;
            source.setZoneLowKey (row, k == 0 ? zonelayout::lowestKey : (below >= 107 ? 108 : below + 1));
            source.setZoneHighKey (row, root >= 109 ? 108 : root);
        }
        else
        {
            source.setZoneLowKey (row, around[k].low);
            source.setZoneHighKey (row, around[k].high);
        }
    }

    resolveAllOverlaps (source);
}

void resolveRowOverlap (int rowA, int rowB, Source& source)
{
    using zonelayout::Shrink;
    constexpr int lowestFallingHigh = zonelayout::lowestKey + 1;
    constexpr int highestRisingLow = zonelayout::highestKey - 1;

    const auto a = rowA, b = rowB;

    for (;;)
    {
        const auto aLow = source.getZoneLowKey (a), aHigh = source.getZoneHighKey (a);
        const auto bLow = source.getZoneLowKey (b), bHigh = source.getZoneHighKey (b);

        // Both ends of a range count: 21-40 and 40-60 share key 40 and go on to be shrunk.
        if (juce::jmax (aLow, bLow) > juce::jmin (aHigh, bHigh))
            return;

        // How far a reaches above its root and b below its own. With a at 30-50, root 40, and b at
        // 45-70, root 60, up is 10 and down is 15. One key is taken off per round, then both are
        // measured again.
        const auto up = aHigh - source.getZoneRootKey (a);
        const auto down = source.getZoneRootKey (b) - bLow;

        switch (zonelayout::chooseShrink (up, down, aHigh >= lowestFallingHigh, bLow <= highestRisingLow))
        {
            case Shrink::lowerHigh: source.setZoneHighKey (a, aHigh - 1); break;
            case Shrink::raiseLow: source.setZoneLowKey (b, bLow + 1); break;
            case Shrink::none: return;
        }
    }
}
