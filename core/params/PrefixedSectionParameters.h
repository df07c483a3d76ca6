#pragma once

#include "core/FloatParameterMod.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Naming and registration shared by the envelope sections. A parameter's ID is
// the section's ID prefix followed by its suffix ("AmpEnv" + "Attack",
// "GEnv0" + "Amount"); its display name is the display prefix followed by its
// word ("Amp Env " + "Attack", "G-Env 1 " + "Depth").
struct PrefixedSectionParameters
{
    juce::AudioProcessor& processor;
    juce::String idPrefix;
    juce::String displayPrefix;

    juce::String id (const char* suffix) const { return idPrefix + suffix; }
    juce::String name (const char* word) const { return displayPrefix + word; }

    // Registers the parameter with the host, which takes it over, and hands it
    // back for the section's record.
    template <typename Parameter>
    Parameter* add (Parameter* parameter) const
    {
        processor.addParameter (parameter);
        return parameter;
    }

    // A destination of the per-voice modulation matrices. The matrices know it
    // by the display prefix followed by its ID suffix and show it under its
    // display name.
    template <typename ModParameter = FloatParameterMod>
    ModParameter* voiceModulated (const char* suffix, const char* word, const juce::String& label,
                                  float minimum, float maximum, float defaultValue) const
    {
        return new ModParameter (id (suffix), name (word), name (suffix), name (word), label,
                                 minimum, maximum, defaultValue, true);
    }
};
