#pragma once

#include "core/modulation/ModulationDescription.h"
#include "core/parameters/PluginParameter.h"

#include <gtest/gtest.h>

#include <vector>

namespace pyx::test
{
// Host order of a section as its record lists it.
using ParameterList = std::vector<PluginParameter*>;

// The section was registered in one piece: its parameters sit one after the
// other in the host's list, in the given order.
inline void expectRegisteredTogether (const juce::AudioProcessor& processor, const ParameterList& section)
{
    const auto& all = processor.getParameters();
    const auto first = section.front()->getParameterIndex();

    ASSERT_GE (first, 0);
    ASSERT_LE (first + (int) section.size(), all.size());

    for (size_t i = 0; i < section.size(); ++i)
        EXPECT_EQ (all[first + (int) i], section[i]) << "host position " << i << " of " << section.front()->getParameterID();
}

// Another numbered copy of a section (the second filter, the third LFO) defines
// the same parameters as the first under its own ID suffix and display prefix.
inline void expectRenamedCopy (const ParameterList& first, const ParameterList& copy,
                               const juce::String& firstSuffix, const juce::String& copySuffix,
                               const juce::String& firstPrefix, const juce::String& copyPrefix)
{
    ASSERT_EQ (first.size(), copy.size());

    for (size_t i = 0; i < first.size(); ++i)
    {
        const auto& a = *first[i];
        const auto& b = *copy[i];
        SCOPED_TRACE (b.getParameterID());

        EXPECT_EQ (b.getParameterID(), a.getParameterID().dropLastCharacters (firstSuffix.length()) + copySuffix);
        EXPECT_EQ (b.getName (100), copyPrefix + a.getName (100).substring (firstPrefix.length()));
        EXPECT_EQ (b.getMinimum(), a.getMinimum());
        EXPECT_EQ (b.getMaximum(), a.getMaximum());
        EXPECT_EQ (b.getDefaultValue(), a.getDefaultValue());
        EXPECT_EQ (b.getLabel(), a.getLabel());
        EXPECT_EQ (b.getNumSteps(), a.getNumSteps());
        EXPECT_EQ (b.valueTexts, a.valueTexts);
    }
}

// A destination of the per-voice matrices, listed there under its display name.
inline void expectPerVoiceDestination (const PluginParameter& parameter)
{
    SCOPED_TRACE (parameter.getParameterID());
    const auto* destination = dynamic_cast<const ModulationDescription*> (&parameter);
    ASSERT_NE (destination, nullptr);
    EXPECT_FALSE (destination->isGlobal);
    EXPECT_EQ (destination->idName, parameter.getName (100));
    EXPECT_EQ (destination->displayName, parameter.getName (100));
}

inline void expectNoDestination (const PluginParameter& parameter)
{
    EXPECT_EQ (dynamic_cast<const ModulationDescription*> (&parameter), nullptr) << parameter.getParameterID();
}
} // namespace pyx::test
