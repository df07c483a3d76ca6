/*
 * Checks that a parameter's value at a sample index is its base plus the modulation buffer's
 * sample, limited to the range, and that the buffer counts only when the parameter is in use or
 * forced active.
 */
#include "engine/modulation/ParameterModulation.h"

#include <gtest/gtest.h>

using namespace pyx::modulation;

namespace
{
// A per-voice parameter over 0..100 at its middle, with a 16-sample
// modulation buffer.
struct ModulatedParameter
{
    ModulatedParameter()
    {
        parameter.setValue (0.5f);
        // setSize alone leaves the samples undefined. clear zeroes them and also marks the buffer
        // as clear, the state that the "buffer clear" case relies on.
        parameter.modulationBuffer.setSize (1, 16);
        parameter.modulationBuffer.clear();
    }

    // Writes value at index, which marks the buffer not clear.
    void modulate (int index, float value) { parameter.modulationBuffer.setSample (0, index, value); }

    FloatParameterMod parameter { "p", "P", "P", "P", "", 0.0f, 100.0f, 50.0f, true };
};
} // namespace

TEST (ParameterModulation, ReadsTheBufferOnlyWhenTheParameterHoldsModulation)
{
    struct Case
    {
        const char* what;
        bool forceActive;
        int useCount;
        bool written;
        float modulation;
        int index;
        float normalised;
    };

    // The base is 0.5, so 0.3 gives 0.8, while 0.8 and -0.9 are limited to 1 and 0.
    const Case cases[] = {
        { "no connection", false, 0, true, 0.3f, 4, 0.5f },
        { "connected", false, 1, true, 0.3f, 4, 0.8f },
        { "connected, buffer clear", false, 1, false, 0.0f, 4, 0.5f },
        { "always prepared", true, 0, true, 0.3f, 4, 0.8f },
        { "above the range", false, 1, true, 0.8f, 4, 1.0f },
        { "below the range", false, 1, true, -0.9f, 4, 0.0f },
        { "beyond the buffer", false, 1, true, 0.3f, 16, 0.5f },
    };

    for (const auto& c : cases)
    {
        ModulatedParameter p;
        p.parameter.forceActive = c.forceActive;
        p.parameter.useCount = c.useCount;

        // For index 16 the value goes to the last sample, 15. A read that clamped its index would
        // then return 0.8 instead of the plain 0.5.
        if (c.written)
            p.modulate (juce::jmin (c.index, 15), c.modulation);

        EXPECT_FLOAT_EQ (modulatedNormalised (p.parameter, c.index), c.normalised) << c.what;
        EXPECT_FLOAT_EQ (modulatedReal (p.parameter, c.index), 100.0f * c.normalised) << c.what;
    }
}

TEST (ParameterModulation, BipolarValuesStayWithinPlusMinusOne)
{
    ModulatedParameter p;
    p.parameter.useCount = 1;

    for (const auto [base, modulation, expected] : { std::tuple { 0.8f, 0.5f, 1.0f }, { -0.8f, -0.5f, -1.0f },
                                                     { 0.2f, 0.3f, 0.5f }, { -0.2f, 0.0f, -0.2f } })
    {
        p.modulate (2, modulation);
        // The base is the argument, not the parameter's own 0.5: 0.8 + 0.5 is limited to 1.
        EXPECT_FLOAT_EQ (modulatedBipolar (base, p.parameter, 2), expected) << base << " + " << modulation;
    }
}
