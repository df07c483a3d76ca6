#pragma once

#include "core/FloatParameterMod.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Naming and registration shared by the parameter definitions of the numbered
// synth sections (filters, LFOs). A parameter's ID is its key followed by the
// section's ID suffix ("freq" + "Filter0"); its display name is the section's
// display prefix followed by its word ("Filter 1 " + "Freq").
struct SectionParameters
{
    juce::AudioProcessor& processor;
    juce::String displayPrefix;
    juce::String idSuffix;

    juce::String id (const char* key) const { return key + idSuffix; }
    juce::String name (const char* word) const { return displayPrefix + word; }

    // Registers the parameter with the host, which takes it over, and hands it
    // back for the section's record.
    template <typename Parameter>
    Parameter* add (Parameter* parameter) const
    {
        processor.addParameter (parameter);
        return parameter;
    }

    // A destination of the per-voice modulation matrices, known to them under
    // its display name.
    template <typename ModParameter = FloatParameterMod>
    ModParameter* voiceModulated (const char* key, const char* word, const juce::String& label,
                                  float minimum, float maximum, float defaultValue) const
    {
        return new ModParameter (id (key), name (word), name (word), name (word), label,
                                 minimum, maximum, defaultValue, true);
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
