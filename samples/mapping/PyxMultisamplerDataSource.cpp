#include "samples/mapping/PyxMultisamplerDataSource.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "samples/patches/PatchZoneLayouts.h"

#include <algorithm>

PyxMultisamplerDataSource::PyxMultisamplerDataSource (PyxMultiSamplerOscData& slotToShow, MultiSamplePatchData& zoneParameters)
    : slot (slotToShow), parameters (zoneParameters)
{
}

int PyxMultisamplerDataSource::getNumRows() const
{
    return slot.getNumLoadedZones();
}

std::vector<int> PyxMultisamplerDataSource::getLoadedRows() const
{
    std::vector<int> rows;

    for (int row = 0; row <= slot.lastRow && row < PyxMultiSamplerOscData::maxZones; ++row)
        if (const auto zone = findZoneOfRow (row); zone >= 0 && slot.isZoneLoaded (zone))
            rows.push_back (row);

    return rows;
}

int PyxMultisamplerDataSource::findZoneOfRow (int row) const
{
    if (row < 0 || row > slot.lastRow || row >= PyxMultiSamplerOscData::maxZones)
        return -1;

    const auto zone = slot.order[(size_t) row];
    return juce::isPositiveAndBelow (zone, slot.zones.size()) ? zone : -1;
}

juce::String PyxMultisamplerDataSource::getZoneFileName (int zone) const
{
    const auto* data = slot.findZone (zone);
    const auto table = data != nullptr ? data->getTable() : PyxSamplerTable::Ptr();
    return table != nullptr ? table->getLoadedFile().getFileNameWithoutExtension() : juce::String();
}

IntParameter* PyxMultisamplerDataSource::findRowParameter (int row, KeyField field) const
{
    const auto zone = findZoneOfRow (row);
    return zone >= 0 ? parameters.getZoneParameters (zone).*field : nullptr;
}

int PyxMultisamplerDataSource::getRowNumber (int row, KeyField field) const
{
    const auto* parameter = findRowParameter (row, field);
    return parameter != nullptr ? (int) parameter->getValue() : 0;
}

void PyxMultisamplerDataSource::setRowNumber (int row, KeyField field, int value)
{
    if (auto* parameter = findRowParameter (row, field))
        parameter->setValue ((float) value);
}

int PyxMultisamplerDataSource::getZoneLowKey (int row) const { return getRowNumber (row, &SamplerZoneParameters::lowKey); }
int PyxMultisamplerDataSource::getZoneHighKey (int row) const { return getRowNumber (row, &SamplerZoneParameters::highKey); }
int PyxMultisamplerDataSource::getZoneRootKey (int row) const { return getRowNumber (row, &SamplerZoneParameters::rootKey); }

void PyxMultisamplerDataSource::setKeyLimit (int row, KeyField field, int key)
{
    if (getRowNumber (row, field) == key)
        return;

    const auto limited = juce::jlimit (zonelayout::lowestKey, zonelayout::highestKey, key);
    setRowNumber (row, field, limited);

    if (selectedRows.size() < 2)
        sendChangeMessage();
    else if (applyToSelection)
        for (int i = 0; i < selectedRows.size(); ++i)
            setRowNumber (selectedRows[i], field, limited);
}

void PyxMultisamplerDataSource::setZoneLowKey (int row, int key) { setKeyLimit (row, &SamplerZoneParameters::lowKey, key); }
void PyxMultisamplerDataSource::setZoneHighKey (int row, int key) { setKeyLimit (row, &SamplerZoneParameters::highKey, key); }

void PyxMultisamplerDataSource::setZoneRootKey (int row, int key)
{
    constexpr KeyField rootKey = &SamplerZoneParameters::rootKey;
    const auto* parameter = findRowParameter (row, rootKey);

    if (parameter == nullptr || parameter->getValue() == (float) key)
        return;

    if (selectedRows.size() < 2)
    {
        setRowNumber (row, rootKey, key);
        sendChangeMessage();
        return;
    }

    if (! applyToSelection)
        return;

    const auto shift = (float) key - parameter->getValue();

    for (int i = 0; i < selectedRows.size(); ++i)
        if (auto* selected = findRowParameter (selectedRows[i], rootKey))
            selected->setValue (juce::jlimit (0.0f, 127.0f, selected->getValue() + shift));
}

int PyxMultisamplerDataSource::getSortValue (int zone, SortKey key) const
{
    auto& zoneParameters = parameters.getZoneParameters (zone);
    const KeyField fields[] { nullptr, &SamplerZoneParameters::rootKey, &SamplerZoneParameters::lowKey,
                              &SamplerZoneParameters::highKey, &SamplerZoneParameters::lowVel, &SamplerZoneParameters::highVel };
    const auto* parameter = key > byName && key <= byHighVelocity ? zoneParameters.*fields[key] : nullptr;
    return parameter != nullptr ? (int) parameter->getValue() : 0;
}

void PyxMultisamplerDataSource::sortZones (SortKey key, bool descending)
{
    const auto rows = juce::jmin (slot.lastRow + 1, PyxMultiSamplerOscData::maxZones);
    const auto first = slot.order.begin();

    std::stable_sort (first, first + juce::jmax (0, rows), [&] (int a, int b)
    {
        const auto before = [&] (int x, int y)
        {
            return key == byName ? getZoneFileName (x).compareNatural (getZoneFileName (y)) < 0 : getSortValue (x, key) < getSortValue (y, key);
        };
        return descending ? before (b, a) : before (a, b);
    });

    sendChangeMessage();
}

juce::String PyxMultisamplerDataSource::getZoneSamplePath (int row) const
{
    return getZoneFileName (juce::jmax (0, findZoneOfRow (row)));
}

SamplerZoneParameters& PyxMultisamplerDataSource::getRowZoneParameters (int row) const
{
    return parameters.getZoneParameters (juce::jmax (0, findZoneOfRow (row)));
}

int PyxMultisamplerDataSource::clampRow (int count, int row)
{
    const auto rows = juce::jmax (1, count);
    return row < rows ? row : rows - 1;
}

PluginParameter* PyxMultisamplerDataSource::findNamedZoneParameter (SamplerZoneParameters& zone, const juce::String& name)
{
    auto& mixer = zone.mixer;
    const std::pair<const char*, PluginParameter*> names[] {
        { "startParam", zone.start },     { "loopStartParam", zone.loopStart }, { "endParam", zone.end },
        { "gainParam", mixer.MSGain },    { "octaveParam", mixer.MSoctave },    { "semiParam", mixer.MSsemi },
        { "oneShotParam", mixer.onShot }, { "noteOffParam", mixer.noteOff },    { "widthParam", mixer.MSwidth },
        { "fineParam", mixer.MSfine },    { "velTrackParam", mixer.velocity },  { "keyTrackParam", mixer.keyTrack },
        { "loopParam", zone.loop },       { "reverseParam", zone.reverse },     { "retrigParam", mixer.retrig },
        { "MSpanParam", mixer.MSpan },    { "highKey", zone.highKey },          { "lowKey", zone.lowKey },
        { "highVel", zone.highVel },      { "lowVel", zone.lowVel },            { "rootKey", zone.rootKey },
    };

    for (const auto& [known, parameter] : names)
        if (name == known)
            return parameter;

    return nullptr;
}

void PyxMultisamplerDataSource::setSelectedZonesParameter (const juce::String& name, float value, float delta)
{
    if (! applyToSelection)
        return;

    for (int i = 0; i < selectedRows.size(); ++i)
    {
        const auto zone = findZoneOfRow (selectedRows[i]);

        if (zone < 0)
            continue;

        if (auto* parameter = findNamedZoneParameter (parameters.getZoneParameters (zone), name))
            parameter->setValue (name == "rootKey" ? parameter->getValue() - delta : value);
    }
}
