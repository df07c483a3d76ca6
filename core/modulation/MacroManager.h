#pragma once

#include "core/parameters/SynthLayout.h"

#include <juce_core/juce_core.h>

// The user's names for the four macros. Message thread only.
class MacroManager
{
public:
    static constexpr int numMacros = pyx::layout::macros;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void macroNameChanged (MacroManager* sender, int macroIndex, const juce::String& customName) = 0;
    };

    MacroManager();

    // Stores the name of macro macroIndex (0..3) and tells every listener, the
    // last registered first. An index outside 0..3 is ignored.
    void setCustomMacroName (int macroIndex, const juce::String& name);
    // The name of macro macroIndex, empty when none is set or the index is out of range.
    juce::String getCustomMacroName (int macroIndex) const;

    void addListener (Listener* listener);    // unless already registered
    void removeListener (Listener* listener); // the first matching entry

    juce::StringArray customMacroNames;

private:
    juce::Array<Listener*> listeners;
};
