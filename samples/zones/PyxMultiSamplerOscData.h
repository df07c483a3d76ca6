#pragma once

#include "core/dsp/GuardedListeners.h"
#include "samples/zones/PyxSamplerOscData.h"

#include <array>
#include <atomic>

// One sampler slot: the zones of its single sample or multisample (at least
// one, at most maxZones), the order in which the multisample editor shows
// them, the table most recently given to any zone and the name of the patch
// last installed. PyxSynth holds three for its whole life.
//
// The zone list changes only on the message thread, while the audio thread is
// kept out (the slot loaders suspend processing) and the loader thread waits
// (they hold the loader's sample-table lock). Tables reach the zones from the
// message thread and from the loader thread through setSamplerTable.
class PyxMultiSamplerOscData
{
public:
    static constexpr int maxZones = 128;

    // Hears that a zone got a table. Called on the thread that set it, the
    // loader thread included: implementers hand their work to the message
    // thread. Removing one waits for a call already running.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void samplerTableChanged (PyxMultiSamplerOscData& slot, int zoneIndex,
                                          PyxSamplerTable::Ptr& table) = 0;
    };

    PyxMultiSamplerOscData();

    // Down to one fresh zone with no table; the name and listeners stay and
    // no listener is told.
    void reset();

    // Makes table the current table and zone zoneIndex's (a negative index
    // means the first zone) and tells the listeners; the caller's reference
    // comes back holding the previous current table. An index at or past the
    // last zone changes nothing.
    void setSamplerTable (int zoneIndex, PyxSamplerTable::Ptr& table);

    // Zones whose sample had loaded from a file on disk when they got it:
    // counted as tables come and go, so reading it costs nothing (any thread).
    int getNumLoadedZones() const noexcept { return loadedZones.load(); }
    // Whether zone zoneIndex is one of them.
    bool isZoneLoaded (int zoneIndex) const;

    // Zone i; a negative index gives the first zone, one at or past the end none.
    PyxSamplerOscData* findZone (int zoneIndex) const;

    // Appends a zone with the defaults and, while rows are left, shows it in
    // the next row.
    PyxSamplerOscData& addZone();

    juce::OwnedArray<PyxSamplerOscData> zones;
    int lastRow = -1;
    std::array<int, maxZones> order {}; // display row -> zone index
    GuardedListeners<Listener> listeners; // not owned
    PyxSamplerTable::Ptr currentTable;
    int selectedZone = -1;
    juce::String name;

private:
    void resetOrder();

    std::atomic<int> loadedZones { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultiSamplerOscData)
};
