#pragma once

#include "core/parameters/FloatParameterMod.h"
#include "core/modulation/PyxModulationSource.h"

// A macro knob: a parameter the matrices can modulate, and a source whose
// output is its smoothed normalised value plus the modulation applied to it.
class ModulationMacroParam : public FloatParameterMod, public PyxModulationSource
{
public:
    // The modulation-destination constructor's arguments, then the source's names.
    ModulationMacroParam (const juce::String& parameterID, const juce::String& parameterName,
                          const juce::String& idName, const juce::String& displayName, const juce::String& parameterLabel,
                          float minimumReal, float maximumReal, float defaultReal, bool perVoice,
                          const juce::String& sourceIdName, const juce::String& sourceDisplayName);

    void prepare (int maximumBlockSize, double sampleRate) override;
    bool isMacro() const override;
    void render (float* destination, int startSample, int numSamples) override;
    // The smoothed values the block's render gave the span, plus the
    // modulation the macro holds now: the smoother moves on once per sample.
    void renderAgain (float* destination, int startSample, int numSamples) override;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoother;

private:
    bool hasOwnModulation (int endSample) const;
    void addOwnModulation (float* out, int startSample, int numSamples) const noexcept;

    juce::AudioBuffer<float> smoothedBlock { 1, 0 }; // the smoothed values of the current block
};
