// The processor-level parameters: the values that steer the whole instance.
// The constructor creates them in three runs of the host order; each is
// registered as soon as it exists, then given its texts, skew and flags.

#include "core/PyxAudioProcessor.h"
#include "core/parameters/sections/SectionParameters.h"

namespace
{
// Index 0 is the off state, so a switch that is off reads "bypassed" and one that is on reads
// "active".
void setSwitchTexts (PluginParameter& parameter)
{
    setChoiceNames (parameter, juce::StringArray { "bypassed", "active" });
}

// Registers the parameter with the host, which takes it over.
template <typename Parameter>
Parameter* registered (juce::AudioProcessor& processor, Parameter* parameter)
{
    // JUCE numbers parameters in the order of these calls and owns them from here on. The pointer
    // handed back is only borrowed and must not be deleted, and moving a call shifts the host
    // index of the parameters after it.
    processor.addParameter (parameter);
    return parameter;
}
} // namespace

void PyxAudioProcessor::createFilterRoutingParameters()
{
    filtersParallel = registered (*this, new IntParameter ("filtersParallel", "Filters Parallel", 0, 1, 0, 1, {}));
    setChoiceNames (*filtersParallel, juce::StringArray { "series", "parallel" });

    FilterMasterFreq = registered (*this, new FloatParameterMod ("FilterMasterFreq", "Filter Master Freq",
                                                                 "Filter Master Freq", "Filter Master Freq",
                                                                 "Hz", 20.0f, 20000.0f, 300.0f, true));
    // Puts 300 Hz at the middle of the normalised range. updateFilterSlotRamps adds this
    // parameter's normalised value to each running filter's own, so changing the skew also shifts
    // the resulting cutoffs.
    FilterMasterFreq->setSkewForCentre (300.0f);

    // The default equals the minimum, so its normalised value is 0 and it adds nothing to a slot's
    // own resonance until it is raised.
    FilterMasterRes = registered (*this, new FloatParameterMod ("FilterMasterRes", "Filter Master Res",
                                                                "Filter Master Res", "Filter Master Res",
                                                                {}, 0.25f, 40.0f, 0.25f, true));

    ArpOnOff = registered (*this, new BoolParameter ("ArpOnOff", "Arp On Off", false));
    setSwitchTexts (*ArpOnOff);
    ArpOnOff->addListener (this);

    EnvDrift = registered (*this, new FloatParameter ("EnvDrift", "Env Drift", "%", 0.0f, 100.0f, 0.0f));
}

void PyxAudioProcessor::createSwitchAndMacroParameters()
{
    EqActive = registered (*this, new BoolParameter ("EqActive", "Eq Active", false));
    QordActive = registered (*this, new BoolParameter ("QordActive", "QORD Active", false));
    setSwitchTexts (*EqActive);
    setSwitchTexts (*QordActive);
    QordActive->addListener (this);

    // The count runs from 1 for the visible names, while the array and the macro manager count
    // from 0: n = 1 creates "macro1", stored in macros[0].
    for (int n = 1; n <= numMacros; ++n)
    {
        const auto name = "Macro " + juce::String (n);
        macros[(size_t) n - 1] = registered (*this, new ModulationMacroParam ("macro" + juce::String (n), name, name, name,
                                                                             {}, 0.0f, 100.0f, 0.0f, false, name, name));
        macroManager.setCustomMacroName (n - 1, {});
    }
}

void PyxAudioProcessor::createPlayParameters()
{
    legato = registered (*this, new BoolParameter ("legato", "Legato", false));
    slide = registered (*this, new BoolParameter ("slide", "Slide", false));

    portamento = registered (*this, new FloatParameter ("portamento", "Portamento", {}, 0.0f, 10000.0f, 0.0f));
    // Half of the travel covers 0 to 500 ms, which leaves fine control over short glides despite
    // the 10000 ms maximum.
    portamento->setSkewForCentre (500.0f);

    pitchWheel = registered (*this, new FloatParameter ("pitchWheel", "Pitch Wheel", "%", -100.0f, 100.0f, 0.0f));
    pitchWheel->addListener (this);
    modWheel = registered (*this, new FloatParameter ("modWheel", "Mod Wheel", "%", 0.0f, 127.0f, 0.0f));
    modWheel->addListener (this);

    bendRange = registered (*this, new IntParameter ("bendRange", "Bend Range", 1, 24, 1, 1, {}));
    // The synth gets the parameter itself, so it must exist by now; poly and mono are instead
    // copied over by updateVoiceModes.
    synth.bendRange = bendRange;
    poly = registered (*this, new IntParameter ("poly", "Poly", 1, 32, 32, 1, {}));
    mono = registered (*this, new BoolParameter ("mono", "Mono", false));
    keytrackCenter = registered (*this, new IntParameter ("keytrackCenter", "Keytrack Center", 0, 127, 64, 1, {}));
    bypass = registered (*this, new BoolParameter ("bypass", "Bypass", false));

    outGain = registered (*this, new FloatParameter ("outGain", "Output Gain", "dB", -61.0f, 0.0f, 0.0f));
    // The lowest step matches the floor at which updateBlockRamps turns the level into a gain of
    // 0. One step up, -60 dB is still a gain of 0.001, so range, text and floor have to change
    // together.
    outGain->valueTexts[-61] = "-inf";

    internalParam = registered (*this, new FloatParameter ("internalParam", "--", {}, 0.0f, 1.0f, 0.0f));
    // It is registered like the others and so still takes a place in the host order.
    internalParam->automatable = false;
}

void PyxAudioProcessor::createFilterGainParameters()
{
    for (int index = 0; index < numFilters; ++index)
    {
        const auto slotName = "Filter " + juce::String (index + 1);
        const auto modulationName = slotName + " PrePostGain";
        // The ID counts from 0 but the names from 1: index 0 gives "prePostGainFilter0" and
        // "Filter 1 Gain". The minimum of -48 dB lies above the filter gain's silence floor of
        // -100 dB, so the lowest setting still passes a gain of about 0.004.
        auto* gain = new FloatParameterMod ("prePostGainFilter" + juce::String (index), slotName + " Gain",
                                            modulationName, modulationName, "dB", -48.0f, 48.0f, 0.0f, true);
        filterParameters[(size_t) index].prePostGain = gain;
        addParameter (gain);
    }
}
