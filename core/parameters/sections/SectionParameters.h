#pragma once

#include "core/parameters/FloatParameterMod.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Naming and registration shared by the parameter definitions of the numbered
// synth sections. A parameter's ID is the section's ID prefix, its key and the
// section's ID suffix ("freq" + "Filter0", "AmpEnv" + "Attack"); its display
// name is the section's display prefix followed by its word ("Filter 1 " +
// "Freq", "G-Env 1 " + "Depth").
struct SectionParameters
{
    juce::AudioProcessor& processor;
    juce::String displayPrefix;
    juce::String idPrefix;
    juce::String idSuffix;

    // Sections whose IDs end in their number: "rateLFO0".
    static SectionParameters withIdSuffix (juce::AudioProcessor& processor, const juce::String& displayPrefix,
                                           const juce::String& idSuffix)
    {
        return { processor, displayPrefix, {}, idSuffix };
    }

    // Sections whose IDs start with their name: "ModEnv1Decay".
    static SectionParameters withIdPrefix (juce::AudioProcessor& processor, const juce::String& idPrefix,
                                           const juce::String& displayPrefix)
    {
        return { processor, displayPrefix, idPrefix, {} };
    }

    juce::String id (const char* key) const { return idPrefix + key + idSuffix; }
    juce::String name (const char* word) const { return displayPrefix + word; }

    // Registers the parameter with the host, which takes it over, and hands it
    // back for the section's record.
    template <typename Parameter>
    Parameter* add (Parameter* parameter) const
    {
        processor.addParameter (parameter);
        return parameter;
    }

    // A destination of the per-voice modulation matrices, shown under its
    // display name. The matrices know it by the display prefix followed by
    // `modulationWord`, which is the display word unless given.
    template <typename ModParameter = FloatParameterMod>
    ModParameter* voiceModulated (const char* key, const char* word, const juce::String& label,
                                  float minimum, float maximum, float defaultValue,
                                  const char* modulationWord = nullptr) const
    {
        return new ModParameter (id (key), name (word), name (modulationWord != nullptr ? modulationWord : word),
                                 name (word), label, minimum, maximum, defaultValue, true);
    }
};

// Shows names[v] for value v of a choice parameter.
template <typename Names>
void setChoiceNames (PluginParameter& parameter, const Names& names)
{
    int value = 0;

    for (const auto& text : names)
        parameter.valueTexts[value++] = text;
}
