#pragma once

class IntParameter;
class FloatParameter;
class FloatParameterMod;

// The host parameters that steer one filter slot. The processor owns the
// parameters; the record only points at them.
struct FilterParameters
{
    IntParameter* type = nullptr;
    FloatParameterMod* freq = nullptr;
    FloatParameterMod* res = nullptr;
    FloatParameterMod* drive = nullptr;
    FloatParameterMod* env = nullptr;
    FloatParameterMod* prePostGain = nullptr; // created with the processor-level parameters
    FloatParameter* velocity = nullptr;
    FloatParameter* keyTrack = nullptr;
};
