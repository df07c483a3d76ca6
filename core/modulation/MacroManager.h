#pragma once

#include "core/dsp/GuardedListeners.h"
#include "core/parameters/SynthLayout.h"

#include <juce_core/juce_core.h>

// The user's names for the four macros. The editor renames them on the
// message thread; a host's state read sets them on its own thread.
class MacroManager
{
public:
    static constexpr int numMacros = pyx::layout::macros;

    // Called on the thread that set the name: editors hand it to the message thread.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void macroNameChanged (MacroManager* sender, int macroIndex, const juce::String& customName) = 0;
    };

    MacroManager();

    // Stores the name of macro macroIndex (0..3) and tells every listener, the
    // last registered first. An index outside 0..3 is ignored. Any thread.
    void setCustomMacroName (int macroIndex, const juce::String& name);
    // The name of macro macroIndex, empty when none is set or the index is out
    // of range. Any thread.
    juce::String getCustomMacroName (int macroIndex) const;

    void addListener (Listener* listener);    // unless already registered
    // Waits for a call already running on another thread.
    void removeListener (Listener* listener);

private:
    juce::StringArray customMacroNames;
    juce::CriticalSection namesLock;
    GuardedListeners<Listener> listeners;
};
