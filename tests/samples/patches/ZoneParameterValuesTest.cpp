/*
 * Applies a patch zone to the first sampler oscillator's parameters and checks both the resulting
 * values and the notifications sent. Play values come from the parameter set and the keys from the
 * zone entry, while a listener counts calls per parameter. The order matters: starting values
 * first, then the listener, then the same zone twice.
 */
#include "samples/patches/ZoneParameterValues.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct CountingListener : PluginParameter::Listener
{
    void parameterChanged (PluginParameter* parameter, double, double) override { ++calls[parameter]; }
    std::map<PluginParameter*, int> calls;
};
} // namespace

TEST (ApplyZoneToSamplerOscParameters, AZoneSetsItsPlayValuesAndPlainNumbersAndTellsOnlyOfChanges)
{
    PyxAudioProcessor processor;
    auto& zone = processor.samplerOscData[0].firstZone;
    // Starts at 1 so that applying 0 is a real change, which has to notify.
    zone.loop->setValue (1.0f);
    zone.mixer.oscGain->setValue (0.3f);

    MultiSamplePatchRecord::ParameterSet values;
    values[MultiSamplePatchRecord::end] = 0.8f;
    values[MultiSamplePatchRecord::loop] = 0.0f;
    values[MultiSamplePatchRecord::MSoneShot] = 1.0f;
    values[MultiSamplePatchRecord::gain] = 0.9f; // a slot-level value: not applied
    MultiSamplePatchRecord::Zone entry;
    entry.rootKey = 48;
    entry.lowKey = 36;
    entry.highKey = 59;

    CountingListener listener;
    for (auto* parameter : std::initializer_list<PluginParameter*> { zone.end, zone.loop, zone.rootKey, zone.mixer.onShot })
        parameter->addListener (&listener);

    applyZoneToSamplerOscParameters (values, zone, entry);
    // The second, identical call must notify nobody, which keeps each count at 1.
    applyZoneToSamplerOscParameters (values, zone, entry);

    EXPECT_FLOAT_EQ (zone.end->getValue(), 0.8f);
    EXPECT_EQ (zone.loop->getValue(), 0.0f);
    EXPECT_TRUE (zone.mixer.onShot->isOn());
    EXPECT_EQ (zone.rootKey->getValue(), 48.0f);
    EXPECT_EQ (zone.lowKey->getValue(), 36.0f);
    EXPECT_EQ (zone.highKey->getValue(), 59.0f);
    EXPECT_FLOAT_EQ (zone.mixer.oscGain->getValue(), 0.3f);

    for (auto* parameter : std::initializer_list<PluginParameter*> { zone.end, zone.loop, zone.rootKey, zone.mixer.onShot })
    {
        EXPECT_EQ (listener.calls[parameter], 1) << parameter->getParameterID();
        // The processor is declared first and so outlives the listener; without this it would be
        // left holding a pointer to a destroyed object.
        parameter->removeListener (&listener);
    }
}
