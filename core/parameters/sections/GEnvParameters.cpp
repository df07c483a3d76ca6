/*
 * Builds the host parameters that steer the playback of one graphical envelope and fills the
 * caller's record with them. Depth, rate, synced rate and phase come first, then the switches from
 * a table that pairs a record field with its word. Statement order and table order together fix
 * the order of registration.
 */
#include "core/parameters/sections/GEnvParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SectionParameters.h"
#include "core/parameters/sections/SectionParameters.h"
#include "core/parameters/sections/SyncRateNames.h"

namespace
{
// The three switches, all off for a new envelope, in host order.
constexpr std::pair<BoolParameter* GEnvParameters::*, const char*> gEnvSwitches[] = {
    { &GEnvParameters::loop, "Loop" },
    { &GEnvParameters::retrig, "Retrig" },
    { &GEnvParameters::sync, "Sync" },
};
} // namespace

void PyxAudioProcessor::createGEnvParameters (GEnvParameters& record, int index)
{
    // IDs count from 0 and names from 1: index 0 gives "GEnv0" and "G-Env 1 ".
    const auto section = SectionParameters::withIdPrefix (*this, "GEnv" + juce::String (index),
                                                          "G-Env " + juce::String (index + 1) + " ");
    const juce::String degrees (juce::CharPointer_UTF8 ("\xc2\xb0"));

    record.amount = section.add (section.voiceModulated ("Amount", "Depth", "%", 0.0f, 100.0f, 100.0f, "Amount"));

    record.rate = section.add (section.voiceModulated ("Rate", "Rate", "Hz", 0.0f, 200.0f, 1.0f));
    // Puts 5 Hz at the middle of the control, where a linear one would have 100 Hz.
    record.rate->setSkewForCentre (5.0f);

    record.syncRate = section.add (new IntParameter (section.id ("syncRate"), section.name ("Rate (Synced)"),
                                                     0, numSyncRates - 1, 0, 1, {}));
    setChoiceNames (*record.syncRate, getSyncRateNames());

    record.phase = section.add (section.voiceModulated<DegreesParameterMod> ("Phase", "Phase", degrees, 0.0f, 100.0f, 1.0f));

    // The member pointer picks the field to fill, so the first pass sets record.loop; the word
    // serves as both ID and name.
    for (const auto& [field, word] : gEnvSwitches)
        record.*field = section.add (new BoolParameter (section.id (word), section.name (word), false));
}
