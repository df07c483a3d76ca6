/*
 * Renders a macro knob as a modulation source in two layers: the smoothed knob value, then the
 * modulation other sources have put into the macro's own destination buffer. The render advances
 * the smoother and keeps the smoothed layer, so that renderAgain can rebuild the span with newer
 * modulation. It therefore has to follow a render of the same span, and prepare has to come before
 * both to size the buffers.
 */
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

// The two bases each bring their own ModulationDescription; this one override answers for both.
bool ModulationMacroParam::isMacro() const
{
    return true;
}

void ModulationMacroParam::prepare (int maximumBlockSize, double sampleRate)
{
    PyxModulationSource::prepare (maximumBlockSize, sampleRate);

    if (smoothedBlock.getNumSamples() < maximumBlockSize)
        smoothedBlock.setSize (1, maximumBlockSize);

    // The target goes in first because reset jumps to it: playback starts at the knob's value
    // instead of gliding from an old one. At 48000 Hz later changes take 4800 samples.
    smoother.setTargetValue (getValue());
    smoother.reset (sampleRate, smoothingSeconds);
}

bool ModulationMacroParam::hasOwnModulation (int endSample) const
{
    // A cleared buffer holds only zeros, so adding it is skipped unless forceActive is set.
    const bool inUse = forceActive || (PyxModulationDestination::useCount > 0 && ! modulationBuffer.hasBeenCleared());
    return inUse && modulationBuffer.getNumSamples() >= endSample;
}

void ModulationMacroParam::render (float* destination, int startSample, int numSamples)
{
    if (numSamples <= 0)
        return;

    auto* out = destination + startSample;
    // Setting the same target again does not restart a running ramp, so this can be done for each
    // span.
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

    // Saved before the modulation is added; otherwise renderAgain would count it twice. With a
    // smoothed 0.5 and modulation that grows from 0.1 to 0.2, it yields 0.7, not 0.8.
    if (smoothedBlock.getNumSamples() >= startSample + numSamples)
        pyx::vec::copy (smoothedBlock.getWritePointer (0, startSample), out, numSamples);

    addOwnModulation (out, startSample, numSamples);
}

void ModulationMacroParam::renderAgain (float* destination, int startSample, int numSamples)
{
    if (numSamples <= 0)
        return;

    auto* out = destination + startSample;

    // A span that does not fit the saved block falls back to the smoother's current value, held
    // flat.
    if (smoothedBlock.getNumSamples() >= startSample + numSamples)
        pyx::vec::copy (out, smoothedBlock.getReadPointer (0, startSample), numSamples);
    else
        pyx::vec::fill (out, smoother.getCurrentValue(), numSamples);

    addOwnModulation (out, startSample, numSamples);
}

void ModulationMacroParam::addOwnModulation (float* out, int startSample, int numSamples) const noexcept
{
    if (hasOwnModulation (startSample + numSamples))
        pyx::vec::add (out, modulationBuffer.getReadPointer (0, startSample), numSamples);
}
