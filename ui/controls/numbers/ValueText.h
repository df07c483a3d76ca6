#pragma once

#include <juce_core/juce_core.h>

class PluginParameter;

// How the editor shows a parameter's value: the number with as few decimals
// as it needs (two at most, fewer as it grows), one space, then the unit;
// frequencies from 1 kHz in kHz (two decimals at most), times below a second
// in ms and from a second in s. The host sees the parameter's own text; only the editor's bubbles,
// readouts and the control-info line use these.
namespace pyx::valuetext
{
    // The number alone: two decimals below 10, one below 100, none above,
    // trailing zeros dropped ("2.05", "10", "0.5", "-3").
    juce::String number (double value);

    // A value in a unit as the editor writes it ("11.77 kHz", "10 ms", "2.05 s", "-3 dB").
    juce::String withUnit (double value, const juce::String& unit);

    // A parameter's text as the editor shows it: a value text stays as it is,
    // "<number> <unit>" and "<number>dB" are written again through withUnit.
    juce::String forDisplay (const juce::String& parameterText);

    // The real value a typed text means in the parameter's units, reading the
    // units the display writes ("11.77 kHz" for a Hz parameter, "10 ms" for a
    // seconds parameter, "1.5 s" for a milliseconds one); NaN when it holds no number.
    float realFromTyped (const PluginParameter& parameter, const juce::String& text);
}
