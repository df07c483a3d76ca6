/*
 * Declares a switch that keeps just an atomic bool, so getValue returns exactly 0 or 1, not the
 * value that was sent.
 */
#pragma once

#include "core/parameters/PluginParameter.h"

// An on/off switch: any normalised value above 0.5 is on.
class BoolParameter : public PluginParameter
{
public:
    BoolParameter (const juce::String& parameterID, const juce::String& parameterName, bool defaultOn);

    float getValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalised, int maximumStringLength) const override;
    float getRealValueForText (const juce::String& text) const override;
    // Returns true only when the switch flips, which is what lets setValue notify listeners.
    bool storeNormalisedValue (float normalised) override;

private:
    std::atomic<bool> value { false };
};
