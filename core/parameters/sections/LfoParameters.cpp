/*
 * Builds the host parameters of one LFO and fills the caller's record with them. They are
 * registered in the order of the statements, which is not the order of the record's fields: delay,
 * for example, comes before rate here. The shape and the synced rate are whole numbers that get
 * their texts from name lists.
 */
#include "core/parameters/sections/LfoParameters.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SectionParameters.h"
#include "core/parameters/sections/SyncRateNames.h"

namespace
{
// Shapes 6..11 are the unipolar forms of shapes 0..5.
juce::StringArray lfoShapeNames()
{
    // The position in this list is the parameter's value, so a name inserted in the middle would
    // give stored values another text. A unipolar form lies 6 above its shape: TRIANGLE is 2,
    // TRIANGLE MONO is 8.
    return { "SINE", "SQUARE", "TRIANGLE", "SAW-UP", "SAW-DOWN", "S/H",
             "SINE MONO", "SQUARE MONO", "TRIANGLE MONO", "SAW-UP MONO", "SAW-DOWN MONO", "S/H MONO" };
}
} // namespace

void PyxAudioProcessor::createLfoParameters (LfoParameters& record, int lfoIndex)
{
    // Names count from 1 and IDs from 0: index 0 gives "LFO 1 " and "LFO0".
    const auto section = SectionParameters::withIdSuffix (*this, "LFO " + juce::String (lfoIndex + 1) + " ", "LFO" + juce::String (lfoIndex));
    const auto& syncRateNames = getSyncRateNames();
    const auto shapeNames = lfoShapeNames();
    const auto degreeSign = juce::String::charToString ((juce::juce_wchar) 0x00b0);

    // The range goes on to 63, but only the values 0..11 get a name here.
    record.type = section.add (new IntParameter (section.id ("type"), section.name ("Type"), 0, 63, 0, 1, {}));
    setChoiceNames (*record.type, shapeNames);

    record.delay = section.add (section.voiceModulated ("delay", "Delay", "sec", 0.0f, 10.0f, 0.0f));
    record.delay->setSkewForCentre (1.0f);

    record.rate = section.add (section.voiceModulated ("rate", "Rate", "Hz", 0.005f, 200.0f, 2.0f));
    record.rate->setSkewForCentre (5.0f);

    record.syncRate = section.add (new IntParameter (section.id ("syncRate"), section.name ("Rate (Synced)"),
                                                     0, numSyncRates - 1, 0, 1, {}));
    setChoiceNames (*record.syncRate, syncRateNames);

    record.depth = section.add (section.voiceModulated ("depth", "Depth", "%", 0.0f, 100.0f, 0.0f));
    record.phase = section.add (section.voiceModulated<DegreesParameterMod> ("phase", "Phase", degreeSign, 0.0f, 100.0f, 0.0f));
    record.sym = section.add (new FloatParameter (section.id ("sym"), section.name ("Sym"), "%", 0.0f, 100.0f, 0.0f));

    record.loop = section.add (new BoolParameter (section.id ("loop"), section.name ("Loop"), true));
    record.retrig = section.add (new BoolParameter (section.id ("retrig"), section.name ("Retrig"), false));
    record.sync = section.add (new BoolParameter (section.id ("sync"), section.name ("Sync"), false));
}
