/*
 * Checks both directions of the value text: from a parameter's own text to the short form shown,
 * and from typed text back to a real value in the parameter's unit.
 */
#include "ui/controls/numbers/ValueText.h"

#include "core/parameters/FloatParameter.h"

#include <gtest/gtest.h>

namespace
{
TEST (ValueTextTest, ParameterTextsAreWrittenWithFewDecimalsAndTheirUnitAfterASpace)
{
    // The unit prefix follows the size: 11772.78 Hz is divided by 1000 and cut to two decimals,
    // and 0.01 sec becomes 10 ms. Trailing zeros go, and so does the minus of a negative zero.
    const std::pair<const char*, const char*> cases[] = {
        { "11772.78 Hz", "11.77 kHz" }, { "1000.00 Hz", "1 kHz" },  { "440.00 Hz", "440 Hz" },
        { "2.05 sec", "2.05 s" },       { "0.01 sec", "10 ms" },    { "0.00 sec", "0 ms" },
        { "1500.00 ms", "1.5 s" },      { "10.00 ms", "10 ms" },    { "-3.00dB", "-3 dB" },
        { "-50.00dB", "-50 dB" },       { "37.50 %", "37.5 %" },    { "-12.50 L", "-12.5 L" },
        { "0.00", "0" },                { "3 ", "3" },              { "-0.00 st", "0 st" },
        // value texts stay as they are
        { "Off", "Off" },               { "1/4", "1/4" },           { "Saw 2", "Saw 2" },
    };

    for (const auto& [parameterText, shown] : cases)
        EXPECT_EQ (pyx::valuetext::forDisplay (parameterText), shown) << parameterText;
}

TEST (ValueTextTest, TypedTextIsReadInTheUnitsTheDisplayWrites)
{
    FloatParameter hz ("f", "Freq", "Hz", 20.0f, 20000.0f, 1000.0f);
    FloatParameter seconds ("t", "Time", "sec", 0.0f, 10.0f, 1.0f);
    FloatParameter ms ("m", "Delay", "ms", 1.0f, 3500.0f, 250.0f);

    struct Case { const PluginParameter& parameter; const char* text; float real; };
    // A bare number is in the parameter's own unit, so "3" is seconds for one and "20" is
    // milliseconds for another. A written unit is converted: 250 ms is 0.25 for a parameter in
    // seconds.
    const Case cases[] = {
        { hz, "11.77 kHz", 11770.0f }, { hz, "2k", 2000.0f },    { hz, "440 Hz", 440.0f }, { hz, "440", 440.0f },
        { seconds, "250 ms", 0.25f },  { seconds, "2 s", 2.0f }, { seconds, "3", 3.0f },
        { ms, "1.5 s", 1500.0f },      { ms, "20 ms", 20.0f },   { ms, "20", 20.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (pyx::valuetext::realFromTyped (c.parameter, c.text), c.real, 1.0e-3f) << c.text;
}
} // namespace
