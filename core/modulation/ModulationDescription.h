#pragma once

#include <juce_events/juce_events.h>

// The names and scope that modulation sources and destinations share.
class ModulationDescription : public juce::ChangeBroadcaster
{
public:
    ModulationDescription (const juce::String& idName, const juce::String& displayName, bool isGlobal);
    ~ModulationDescription() override;

    virtual bool isMacro() const;

    juce::String idName;      // unique among the destinations of one matrix
    juce::String displayName; // shown in the matrices' menus
    bool isGlobal;            // evaluated once by the processor, not per voice
};
