#pragma once

#include "core/parameters/PluginParameter.h"

// An integer or choice parameter. The normalised value is stored as given (not
// snapped); the real value is the nearest integer.
class IntParameter : public PluginParameter
{
public:
    IntParameter (const juce::String& parameterID, const juce::String& parameterName,
                  int minimumReal, int maximumReal, int defaultReal, int step, const juce::String& parameterLabel);

    float getValue() const override;
    int getNumSteps() const override;
    float getRealValueForText (const juce::String& text) const override;
    bool storeNormalisedValue (float normalised) override;
    float normalisedToReal (float normalised) const override;

    float getStep() const noexcept { return step; }

protected:
    float nearestHeldReal (float real) const override;

private:
    std::atomic<float> value { 0.0f };
    float step;
};
