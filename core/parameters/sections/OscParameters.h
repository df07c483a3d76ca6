#pragma once

#include "core/parameters/sections/MixerChannelParameters.h"

// The parameters of one main (wavetable) oscillator: its mixer channel, the
// channel's block ramps and the oscillator's own fourteen parameters. The
// pointers do not own their parameters; the processor does.
//
// The oscillator's fields are declared with sync before pulseWidth; the host
// sees pulseWidth first.
struct OscParameters
{
    MixerChannelParameters mixer;
    MixerChannelRamps mixerRamps;

    FloatParameterMod* morph = nullptr;
    FloatParameterMod* phase = nullptr;
    FloatParameterMod* sync = nullptr;
    FloatParameterMod* pulseWidth = nullptr;
    FloatParameterMod* FMamount = nullptr;
    IntParameter* FMsource = nullptr;
    IntParameter* fmFilter = nullptr;
    IntParameter* numVoices = nullptr;
    FloatParameterMod* detune = nullptr;
    FloatParameterMod* shape = nullptr;
    IntParameter* subType = nullptr;
    FloatParameterMod* sub = nullptr;
    FloatParameterMod* width = nullptr;
    FloatParameterMod* morphVelocity = nullptr;
};

// The oscillator's own fourteen parameters in the field order, after the
// channel's: morph .. morphVelocity.
std::array<PluginParameter*, 14> getOwnOscParameters (const OscParameters& record);
