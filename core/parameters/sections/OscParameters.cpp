/*
 * Creates one main oscillator's parameters, registers them with the processor and fills the
 * record's pointers with them. The shared mixer channel is created first, then the oscillator's
 * own parameters, one add call after another, so the sequence of these calls sets the order the
 * processor receives them in. The synth also gets the record's address and the table for the
 * default sub wave. A second function lists the own parameters by position, for code that handles
 * them as a group.
 */
#include "core/parameters/sections/OscParameters.h"

#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SectionParameters.h"

void PyxAudioProcessor::createOscParameters (OscParameters& record, int oscIndex)
{
    const auto section = SectionParameters::withIdSuffix (*this, "Osc " + juce::String (oscIndex + 1) + " ", "Osc" + juce::String (oscIndex));
    const auto& prefix = section.displayPrefix;
    // The synth keeps this address, so the record must stay in place while the synth uses it. The
    // index is not range-checked here.
    synth.oscParameters[(size_t) oscIndex] = &record;

    createMixerChannelParameters (record.mixer, prefix, section.idSuffix, prefix, prefix, true);

    const auto percent = [&section] (const char* key, const char* word, float minimum, float defaultValue)
    {
        return section.add (section.voiceModulated (key, word, "%", minimum, 100.0f, defaultValue));
    };
    // The maximum is the last valid value, not the number of choices: 2 allows the three values 0,
    // 1 and 2.
    const auto choice = [&section] (const char* key, const char* word, int maximum, int defaultValue)
    {
        return section.add (new IntParameter (section.id (key), section.name (word), 0, maximum, defaultValue, 1, {}));
    };

    record.morph = percent ("morph", "Morph", 0.0f, 0.0f);
    record.phase = percent ("phase", "Phase", 0.0f, 0.0f);
    record.phase->forceActive = true;
    record.pulseWidth = percent ("pulseWidth", "Pulse Width", 0.0f, 0.0f);
    // Built without the percent helper because that helper fixes the unit to "%", while this one
    // has an empty label.
    record.sync = section.add (section.voiceModulated ("sync", "Sync", {}, 0.0f, 100.0f, 0.0f));
    record.FMamount = percent ("FMamount", "FM amount", 0.0f, 0.0f);

    // An absolute choice, whichever oscillator owns it; each oscillator starts
    // on a different source.
    record.FMsource = choice ("FMsource", "FM source", 2, oscIndex);
    // With the default of oscIndex, the first oscillator starts on "Osc 2", the second on "Osc 3"
    // and the third on "Sub".
    setChoiceNames (*record.FMsource, juce::StringArray { "Osc 2", "Osc 3", "Sub" });

    record.fmFilter = choice ("fmFilter", "FM filter", 7, 0);
    setChoiceNames (*record.fmFilter, juce::StringArray { "Off", "1k", "2.5k", "5k" });

    record.numVoices = choice ("numVoices", "Num Voices", 9, oscIndex == 0 ? 1 : 0);
    record.detune = percent ("detune", "Detune", 0.0f, 50.0f);
    record.shape = percent ("shape", "Shape", -100.0f, 0.0f);

    record.subType = choice ("subType", "Sub Wave", 2, 0);
    setChoiceNames (*record.subType, juce::StringArray { "Square", "Triangle", "Sine" });
    record.subType->automatable = false;
    record.subType->addListener (this);

    // The default choice, Square; without its factory table the oscillator
    // has no sub wave.
    synth.setSubOscTable (oscIndex, synth.subOscDefaultPaths[0]);

    record.sub = percent ("sub", "Sub", 0.0f, 0.0f);
    record.width = percent ("width", "Width", 0.0f, 100.0f);

    // Known to the matrices by its ID rather than its display name.
    record.morphVelocity = section.add (new FloatParameterMod (section.id ("morphVelocity"), section.name ("Morph Velocity"),
                                                               section.id ("morphVelocity"), section.name ("Morph Velocity"),
                                                               "%", -100.0f, 100.0f, 0.0f, true));
}

std::array<PluginParameter*, 14> getOwnOscParameters (const OscParameters& o)
{
    return { o.morph, o.phase, o.sync, o.pulseWidth, o.FMamount, o.FMsource, o.fmFilter, o.numVoices,
             o.detune, o.shape, o.subType, o.sub, o.width, o.morphVelocity };
}
