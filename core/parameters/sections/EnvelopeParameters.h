#pragma once

class IntParameter;
class FloatParameterMod;
class DecibelsParameterMod;

// The host parameters of one ADSR envelope (amplitude, filter or one of the
// four modulation envelopes). The processor owns the parameters; the record
// only points at them. The amplitude and filter envelopes have no amount.
struct EnvelopeParameters
{
    IntParameter* style = nullptr;
    FloatParameterMod* attack = nullptr;  // seconds
    FloatParameterMod* decay = nullptr;   // seconds
    FloatParameterMod* release = nullptr; // seconds
    DecibelsParameterMod* sustain = nullptr; // percent of full level, shown in dB
    FloatParameterMod* curve = nullptr;    // percent
    FloatParameterMod* amount = nullptr;   // percent, either sign; modulation envelopes only
    FloatParameterMod* velocity = nullptr; // percent, either sign
};
