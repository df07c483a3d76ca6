#include "core/parameters/sections/FilterParameters.h"

#include "core/parameters/FloatParameterMod.h"
#include "core/plugin/GlobalSettings.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SectionParameters.h"

#include <cmath>

namespace
{
constexpr float minimumCutoff = 20.0f;
constexpr float maximumCutoff = 20000.0f;

constexpr double defaultCutoffCentre = 500.0;

// The cutoff that sits at the middle of the frequency knobs, from the global
// settings; a value that is no finite number counts as absent. Read once per
// instance: a later change reaches new instances only.
float readCutoffCentre (juce::PropertiesFile& settings)
{
    auto centre = settings.getDoubleValue ("filterKnobCenter", defaultCutoffCentre);

    if (! std::isfinite (centre))
        centre = defaultCutoffCentre;

    return juce::jlimit (minimumCutoff, maximumCutoff, (float) centre);
}
} // namespace

void PyxAudioProcessor::createFilterParameters (FilterParameters& record, int filterIndex)
{
    const auto section = SectionParameters::withIdSuffix (*this, "Filter " + juce::String (filterIndex + 1) + " ", "Filter" + juce::String (filterIndex));

    record.type = section.add (new IntParameter (section.id ("type"), section.name ("Type"), 0, 63, 0, 1, {}));
    setChoiceNames (*record.type, filterTypeNames);

    const auto centre = readCutoffCentre (getGlobalSettings().properties);
    record.freq = section.add (section.voiceModulated ("freq", "Freq", "Hz", minimumCutoff, maximumCutoff, centre));

    // A centre on either end of the range has no power curve through the
    // knob's middle; the knob then stays linear.
    if (centre > minimumCutoff && centre < maximumCutoff)
        record.freq->setSkewForCentre (centre);

    record.res = section.add (section.voiceModulated ("res", "Res", {}, 0.25f, 40.0f, 0.25f));
    record.drive = section.add (section.voiceModulated ("drive", "Drive", "%", 0.0f, 100.0f, 0.0f));
    record.env = section.add (section.voiceModulated ("env", "Env", "%", -100.0f, 100.0f, 0.0f));

    record.velocity = section.add (new FloatParameter (section.id ("Velocity"), section.name ("Velocity"), "%", -100.0f, 100.0f, 0.0f));
    record.keyTrack = section.add (new FloatParameter (section.id ("KeyTrack"), section.name ("Key Track"), "%", -100.0f, 100.0f, 0.0f));
}
