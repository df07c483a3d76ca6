#pragma once

class IntParameter;
class FloatParameterMod;
class DegreesParameterMod;
class BoolParameter;

// The host parameters of one graphical envelope: how its drawn curve is
// played. The nodes themselves live in the envelope object. The processor owns
// the parameters; the record only points at them.
struct GEnvParameters
{
    FloatParameterMod* amount = nullptr; // percent, shown as "Depth"
    FloatParameterMod* rate = nullptr;   // Hz, used while sync is off
    IntParameter* syncRate = nullptr;    // tempo division, used while sync is on
    DegreesParameterMod* phase = nullptr;
    BoolParameter* loop = nullptr;
    BoolParameter* retrig = nullptr;
    BoolParameter* sync = nullptr;
};
