/*
 * Builds the host parameters of one ADSR envelope and leaves their pointers in the caller's
 * record. Every parameter passes through section.add, so the order of the statements is the order
 * of registration, and moving one changes its place among the host's parameters. The three times
 * share an upper limit and a control centre. The amount is made for modulation envelopes only; for
 * the others the record's pointer is left untouched.
 */
#include "core/parameters/sections/EnvelopeParameters.h"

#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SectionParameters.h"
#include "core/parameters/sections/SectionParameters.h"

namespace
{
// Styles 4..7 have no name.
constexpr const char* envelopeStyleNames[] = { "PYX 1", "PYX 2", "ANALOG", "PYX 1  ANALOG" };

constexpr float longestTime = 60.0f; // seconds, for attack, decay and release
constexpr float centreTime = 0.5f;   // seconds, at the middle of the time controls
} // namespace

void PyxAudioProcessor::createEnvelopeParameters (EnvelopeParameters& record, const juce::String& label,
                                                  bool isModulationEnvelope)
{
    // The ID text is the label without its spaces: "Mod Env 1" gives "ModEnv1". Two labels that
    // differ only in spaces would therefore share their IDs.
    const auto section = SectionParameters::withIdPrefix (*this, label.removeCharacters (" "), label + " ");

    const auto addModulated = [&section] (const char* suffix, const char* unit, float minimum, float maximum,
                                          float defaultValue)
    {
        return section.add (section.voiceModulated (suffix, suffix, unit, minimum, maximum, defaultValue));
    };

    const auto addTime = [&addModulated] (const char* suffix, float minimum, float defaultValue)
    {
        auto* time = addModulated (suffix, "sec", minimum, longestTime, defaultValue);
        // On a linear control, 0.5 s of 60 s would sit below 1 % of the travel (0.5 / 60 =
        // 0.0083), leaving hardly any room to set short times.
        time->setSkewForCentre (centreTime);
        return time;
    };

    record.style = section.add (new IntParameter (section.id ("Style"), section.name ("Style"), 0, 7, 0, 1, {}));
    setChoiceNames (*record.style, envelopeStyleNames);

    record.attack = addTime ("Attack", 0.0f, 0.001f);
    record.decay = addTime ("Decay", 0.0f, longestTime);
    record.release = addTime ("Release", 0.02f, 0.02f);
    record.sustain = section.add (section.voiceModulated<DecibelsParameterMod> ("Sustain", "Sustain", {}, 0.0f, 100.0f, 100.0f));
    record.curve = addModulated ("Curve", "%", 0.0f, 100.0f, 0.0f);
    record.velocity = addModulated ("Velocity", "%", -100.0f, 100.0f, 0.0f);

    // Registered after velocity, although it comes first in the record.
    if (isModulationEnvelope)
        record.amount = addModulated ("Amount", "%", -100.0f, 100.0f, 0.0f);
}
