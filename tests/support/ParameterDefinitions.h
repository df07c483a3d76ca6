#pragma once

#include "core/parameters/PluginParameter.h"

#include <gtest/gtest.h>

#include <vector>

namespace pyx::test
{
// What a parameter definition promises the host: identity, range, default,
// label, automation flag and one sample of its text.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float minimum;
    float maximum;
    float defaultReal;
    const char* label;
    bool automatable;
    float textAt; // a normalised value...
    const char* text; // ...and the text the host shows for it
};

inline void expectDefinition (const PluginParameter& parameter, const ExpectedParameter& expected)
{
    SCOPED_TRACE (expected.id);
    EXPECT_EQ (parameter.getParameterID(), expected.id);
    EXPECT_EQ (parameter.getName (100), expected.name);
    EXPECT_FLOAT_EQ (parameter.normalisedToReal (0.0f), expected.minimum);
    EXPECT_FLOAT_EQ (parameter.normalisedToReal (1.0f), expected.maximum);
    EXPECT_NEAR (parameter.normalisedToReal (parameter.getDefaultValue()), expected.defaultReal, 1.0e-4f);
    EXPECT_EQ (parameter.getValue(), parameter.getDefaultValue()) << "starts on its default";
    EXPECT_EQ (parameter.getLabel(), expected.label);
    EXPECT_EQ (parameter.isAutomatable(), expected.automatable);
    EXPECT_FALSE (parameter.isMetaParameter());
    EXPECT_FALSE (parameter.keepOnStateLoad);
    EXPECT_EQ (parameter.getText (expected.textAt, 0), expected.text);
}

// The parameters the processor registered from host index `first` on.
inline std::vector<juce::AudioProcessorParameter*> parametersFrom (const juce::AudioProcessor& processor, int first)
{
    const auto& all = processor.getParameters();
    return { all.begin() + first, all.end() };
}
} // namespace pyx::test
