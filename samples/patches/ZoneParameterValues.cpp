/*
 * Links the values of a multisample patch to the parameters of a sampler zone. One switch maps a
 * patch value to its parameter, which sits either on the zone itself or on its mixer channel; the
 * apply function walks a fixed list of values through that switch and then writes the zone's key,
 * velocity and root-key numbers directly. Null parameters are skipped on writing and replaced by a
 * fallback on reading, so a zone without parameters passes through both.
 */
#include "samples/patches/ZoneParameterValues.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"

using Value = MultiSamplePatchRecord::Value;

PluginParameter* findZoneParameter (const SamplerZoneParameters& zone, Value value)
{
    const auto& c = zone.mixer;

    switch (value)
    {
        case Value::end:                 return zone.end;
        case Value::filter:              return c.filter;
        case Value::filterBypass:        return c.filterBypass;
        case Value::fine:                return c.fine;
        case Value::gain:                return c.oscGain;
        case Value::gainEnv:             return c.oscGainEnv;
        case Value::hipass:              return zone.hiPass;
        case Value::keyTrackAmount:      return c.keyTrack;
        case Value::loop:                return zone.loop;
        case Value::loopStart:           return zone.loopStart;
        case Value::mute:                return c.mute;
        case Value::octave:              return c.octave;
        case Value::pan:                 return c.pan;
        case Value::pitchCoarse:         return c.pitchCoarse;
        case Value::pitchFine:           return c.pitchFine;
        case Value::retrig:              return c.retrig;
        case Value::reverse:             return zone.reverse;
        case Value::semi:                return c.semi;
        case Value::solo:                return c.solo;
        case Value::start:               return zone.start;
        case Value::velocitySensitivity: return c.velocity;
        case Value::xFade:               return zone.xFade;
        case Value::MSfine:              return c.MSfine;
        case Value::MSgain:              return c.MSGain;
        case Value::MSoctave:            return c.MSoctave;
        case Value::MSpan:               return c.MSpan;
        case Value::MSsemi:              return c.MSsemi;
        case Value::MSoneShot:           return c.onShot;
        case Value::MSnoteOff:           return c.noteOff;
        case Value::MSwidth:             return c.MSwidth;
        // The count of values is no value itself, so it leaves the switch and ends as null.
        case Value::numValues:           break;
    }

    return nullptr;
}

void applyZoneToSamplerOscParameters (const MultiSamplePatchRecord::ParameterSet& values,
                                      SamplerZoneParameters& parameters, const MultiSamplePatchRecord::Zone& zone)
{
    // End, start and loop start come first and in this sequence because they depend on each other:
    // ProcessorBlockTest shows start stopping at end, and a moved start rewriting loop start.
    // Writing loop start after both lets the patch's own number be the last one set. Keep that
    // sequence when adding values.
    static constexpr Value order[] = {
        Value::end, Value::start, Value::loopStart, Value::gainEnv, Value::keyTrackAmount, Value::loop,
        Value::pitchCoarse, Value::pitchFine, Value::retrig, Value::reverse, Value::velocitySensitivity,
        Value::xFade, Value::MSfine, Value::MSgain, Value::MSoctave, Value::MSpan, Value::MSsemi,
        Value::MSoneShot, Value::MSnoteOff, Value::MSwidth,
    };

    const auto set = [] (PluginParameter* parameter, float value)
    {
        if (parameter != nullptr)
            parameter->setValue (value);
    };

    for (const auto value : order)
    {
        // The descriptor table is indexed by the enum, so its entries must stay in enum order. A
        // flag is reduced to exactly 1 or 0 through isOn; other values go to the parameter as the
        // patch holds them.
        const auto flag = MultiSamplePatchRecord::values[(size_t) value].isFlag;
        set (findZoneParameter (parameters, value), flag ? (values.isOn (value) ? 1.0f : 0.0f) : values[value]);
    }

    set (parameters.highKey, (float) zone.highKey);
    set (parameters.highVel, (float) zone.highVelocity);
    set (parameters.lowKey, (float) zone.lowKey);
    set (parameters.lowVel, (float) zone.lowVelocity);
    set (parameters.rootKey, (float) zone.rootKey);
}

int plainZoneNumber (const PluginParameter* parameter, int fallback)
{
    // The cast drops any fraction; whole numbers such as 60 are exact in a float and come back
    // unchanged.
    return parameter != nullptr ? (int) parameter->getValue() : fallback;
}
