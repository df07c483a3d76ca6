#pragma once

class IntParameter;
class FloatParameter;
class FloatParameterMod;
class DegreesParameterMod;
class BoolParameter;

// The host parameters that steer one LFO. The processor owns the parameters;
// the record only points at them.
struct LfoParameters
{
    IntParameter* type = nullptr;     // shape
    FloatParameterMod* rate = nullptr; // Hz, used while sync is off
    IntParameter* syncRate = nullptr; // tempo division, used while sync is on
    FloatParameterMod* depth = nullptr;
    DegreesParameterMod* phase = nullptr;
    FloatParameterMod* delay = nullptr; // onset delay in seconds
    FloatParameter* sym = nullptr;
    BoolParameter* loop = nullptr;
    BoolParameter* retrig = nullptr;
    BoolParameter* sync = nullptr;
};
