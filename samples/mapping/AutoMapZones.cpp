#include "samples/mapping/AutoMapZones.h"

#include "samples/patches/PatchZoneLayouts.h"
#include "samples/zones/RootKeyFromFileName.h"

namespace
{
using Source = PyxMultisamplerDataSource;

void sortByRootKey (Source& source)
{
    source.applyToSelection = false;
    source.sortZones (Source::byRootKey, false);
}

void resolveAllOverlaps (Source& source)
{
    const auto rows = source.getNumRows();

    for (int i = 0; i < rows; ++i)
        for (int k = i + 1; k < rows; ++k)
            resolveRowOverlap (i, k, source);
}

void spreadRows (Source& source)
{
    sortByRootKey (source);
    const auto ranges = zonelayout::spreadRanges (source.getNumRows());

    for (int row = 0; row < (int) ranges.size(); ++row)
    {
        source.setZoneLowKey (row, ranges[(size_t) row].low);
        source.setZoneHighKey (row, ranges[(size_t) row].high);
    }

    resolveAllOverlaps (source);
}

void mapRowsConsecutively (Source& source)
{
    source.applyToSelection = false;
    const auto rows = source.getNumRows();
    const auto start = juce::jmax (zonelayout::lowestKey, juce::jmin (36, zonelayout::highestKey + 1 - rows));

    for (int row = 0; row < rows; ++row)
    {
        source.setZoneLowKey (row, start + row);
        source.setZoneHighKey (row, start + row);
        source.setZoneRootKey (row, start + row);
    }

    resolveAllOverlaps (source);
}

void readRootKeysFromFileNames (Source& source)
{
    source.applyToSelection = false;

    for (int row = 0; row < source.getNumRows(); ++row)
        source.setZoneRootKey (row, rootKeyFromFileName (source.getZoneSamplePath (row)));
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
    const auto rows = source.getNumRows();

    // Setting each root key again settles a fractional one on its whole number.
    for (int row = 0; row < rows; ++row)
        source.setZoneRootKey (row, source.getZoneRootKey (row));

    sortByRootKey (source);
    std::vector<int> roots;

    for (int row = 0; row < rows; ++row)
        roots.push_back (source.getZoneRootKey (row));

    const auto around = zonelayout::rangesAroundRootKeys (roots);

    for (int row = 0; row < rows; ++row)
    {
        const auto root = roots[(size_t) row];
        source.setZoneRootKey (row, root);

        if (pitchDownOnly)
        {
            const auto below = row > 0 ? roots[(size_t) row - 1] : -1;
            source.setZoneLowKey (row, row == 0 ? zonelayout::lowestKey : (below >= 107 ? 108 : below + 1));
            source.setZoneHighKey (row, root >= 109 ? 108 : root);
        }
        else
        {
            source.setZoneLowKey (row, around[(size_t) row].low);
            source.setZoneHighKey (row, around[(size_t) row].high);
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

        if (juce::jmax (aLow, bLow) > juce::jmin (aHigh, bHigh))
            return;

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
