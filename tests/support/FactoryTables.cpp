/*
 * Loads wavetables from the shared data folder and hands them to a synth's oscillators.
 */
#include "support/FactoryTables.h"

#include "engine/voice/PyxSynth.h"

namespace pyx::test
{
PyxWavetable::Ptr loadGeneratedTable (const juce::String& relativePath)
{
    PyxWavetable::Ptr table (new PyxWavetable (juce::File (PYX_SHARED_DATA_DIR).getChildFile (relativePath), false));
    table->load();
    return table;
}

void giveEveryOscillator (PyxSynth& synth, const PyxWavetable::Ptr& table)
{
    for (auto& data : synth.oscData)
    {
        // Each oscillator's lock is held while its table pointer is swapped, one oscillator at a
        // time.
        const juce::ScopedLock sl (data.lock);
        data.wavetable = table;
    }
}
} // namespace pyx::test
