/*
 * Keeps a sampler slot's zones, their display order and the count of loaded zones in step. A reset
 * ends by adding one zone, so the slot is not left empty; a new table goes to the slot, then to
 * the zone, and then to the listeners.
 */
#include "samples/zones/PyxMultiSamplerOscData.h"

#include <numeric>

PyxMultiSamplerOscData::PyxMultiSamplerOscData()
{
    resetOrder();
    reset();
}

void PyxMultiSamplerOscData::resetOrder()
{
    std::iota (order.begin(), order.end(), 0);
    lastRow = -1;
}

void PyxMultiSamplerOscData::reset()
{
    currentTable = nullptr;
    selectedZone = -1;

    for (int i = zones.size(); --i >= 0;)
        zones.remove (i);

    // The removed zones took their tables along without reporting -1, so the count restarts here.
    loadedZones = 0;

    resetOrder();
    addZone();
}

PyxSamplerOscData& PyxMultiSamplerOscData::addZone()
{
    auto* zone = zones.add (new PyxSamplerOscData());

    // The last row is 127; zones past it are added without a row.
    if (lastRow <= maxZones - 2)
    {
        ++lastRow;
        order[(size_t) lastRow] = lastRow;
    }

    return *zone;
}

PyxSamplerOscData* PyxMultiSamplerOscData::findZone (int zoneIndex) const
{
    return zoneIndex < 0 ? zones.getFirst() : zones[zoneIndex];
}

void PyxMultiSamplerOscData::setSamplerTable (int zoneIndex, PyxSamplerTable::Ptr& table)
{
    if (zoneIndex >= zones.size())
        return;

    std::swap (currentTable, table);
    selectedZone = zoneIndex;

    if (auto* zone = findZone (zoneIndex))
    {
        // swapTable exchanges the reference it is given, so a copy goes in and currentTable keeps
        // the new table.
        auto swapped = currentTable;
        loadedZones += zone->swapTable (swapped);
    } // the zone's previous table goes here, outside its lock

    listeners.call ([this, zoneIndex] (Listener& l) { l.samplerTableChanged (*this, zoneIndex, currentTable); });
}

bool PyxMultiSamplerOscData::isZoneLoaded (int zoneIndex) const
{
    const auto* zone = zones[zoneIndex];
    return zone != nullptr && zone->holdsLoadedSample();
}
