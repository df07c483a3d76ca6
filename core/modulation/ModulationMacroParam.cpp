#include "core/modulation/ModulationMacroParam.h"

#include "core/dsp/VectorOps.h"

namespace
{
constexpr double smoothingSeconds = 0.1;
}

ModulationMacroParam::ModulationMacroParam (const juce::String& parameterID, const juce::String& parameterName,
                                            const juce::String& id, const juce::String& display,
                                            const juce::String& parameterLabel, float minimumReal, float maximumReal,
                                            float defaultReal, bool perVoice,
                                            const juce::String& sourceIdName, const juce::String& sourceDisplayName)
    : FloatParameterMod (parameterID, parameterName, id, display, parameterLabel, minimumReal, maximumReal, defaultReal, perVoice),
      PyxModulationSource (sourceIdName, sourceDisplayName, true)
{
}

bool ModulationMacroParam::isMacro() const
{
    return true;
}

void ModulationMacroParam::prepare (int maximumBlockSize, double sampleRate)
{
    PyxModulationSource::prepare (maximumBlockSize, sampleRate);
    smoother.setTargetValue (getValue());
    smoother.reset (sampleRate, smoothingSeconds);
}

bool ModulationMacroParam::hasOwnModulation (int endSample) const
{
    const bool inUse = forceActive || (PyxModulationDestination::useCount > 0 && ! modulationBuffer.hasBeenCleared());
    return inUse && modulationBuffer.getNumSamples() >= endSample;
}

void ModulationMacroParam::render (float* destination, int startSample, int numSamples)
{
    if (numSamples <= 0)
        return;

    auto* out = destination + startSample;
    smoother.setTargetValue (getValue());

    if (smoother.isSmoothing())
    {
        for (int i = 0; i < numSamples; ++i)
            out[i] = smoother.getNextValue();
    }
    else
    {
        pyx::vec::fill (out, smoother.getTargetValue(), numSamples);
    }

    if (hasOwnModulation (startSample + numSamples))
        pyx::vec::add (out, modulationBuffer.getReadPointer (0, startSample), numSamples);
}
