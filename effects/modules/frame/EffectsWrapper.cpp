/*
 * Runs one effect algorithm inside a slot's gain stage and feeds its rows from the slot's
 * controls. Setup turns the subclass's list into flat routes, one per control and row, which both
 * push methods walk. A block reads the host position, applies the input gain, flags the modulated
 * controls, pushes the unmodulated rows, and then runs the algorithm whole or sample by sample
 * before the output gain. The flags must be fresh before any push, because they decide which
 * method sets a row.
 */
#include "effects/modules/frame/EffectsWrapper.h"

#include "core/plugin/PlayHeadPosition.h"
#include "effects/rack/EffectFactory.h"
#include "engine/modulation/ParameterModulation.h"

#include <algorithm>

EffectsWrapper::EffectsWrapper (FxModule::ParameterBlock& slotParameters, Effects& algorithmToWrap)
    : EffectModule (slotParameters), algorithm (algorithmToWrap)
{
}

//==============================================================================
void EffectsWrapper::setUpControls (std::vector<Control> used)
{
    for (const auto& c : used)
        control (c.number).setDefaultValue (c.own->getDefaultValue());

    for (const auto& c : used)
        control (c.number).setValue (c.own->getValue());

    for (int number = 1; number <= (int) parameters.ctrl.size(); ++number)
    {
        const auto found = std::find_if (used.begin(), used.end(), [number] (const Control& c) { return c.number == number; });
        setFxControlName (control (number), found != used.end() ? found->label : juce::String ("-"));
    }

    // A control with an empty row list adds no route, so its subclass must feed the algorithm
    // itself.
    for (const auto& c : used)
        for (auto row : c.rows)
            routes.push_back ({ c.number, c.own, row });
}

float EffectsWrapper::realValueOf (int number, const PluginParameter& own) const noexcept
{
    return own.normalisedToReal (control (number).getValue());
}

float EffectsWrapper::realValueAt (int number, const PluginParameter& own, int sampleIndex) const noexcept
{
    // The modulation is added before the range and skew apply, so it moves the control's travel
    // rather than the real value.
    return own.normalisedToReal (pyx::modulation::modulatedNormalised (control (number), sampleIndex));
}

void EffectsWrapper::pushParameters()
{
    for (const auto& route : routes)
        if (! isModulated (route.number))
            algorithm.setParameterValue (route.row, realValueOf (route.number, *route.own));
}

void EffectsWrapper::pushParametersAtSample (int sampleIndex)
{
    for (const auto& route : routes)
        if (isModulated (route.number))
            algorithm.setParameterValue (route.row, realValueAt (route.number, *route.own, sampleIndex));
}

//==============================================================================
void EffectsWrapper::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    algorithm.setSampleRate (sampleRate);
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);
}

// A prepare only gives the algorithm its rate.
void EffectsWrapper::clearSignalState() noexcept
{
    algorithm.reset();
}

void EffectsWrapper::processPosition()
{
    // Starts from the defaults so that nothing from the last block remains where the host gives no
    // value.
    position = {};
    readPlayHeadPosition (getPlayHead(), position);
    keepPositionUsable (position);
}

// True when any of the eight controls is modulated in this block.
bool EffectsWrapper::processModulationFlags() noexcept
{
    auto any = false;

    for (size_t n = 0; n < modulated.size(); ++n)
    {
        modulated[n] = pyx::modulation::holdsModulation (*parameters.ctrl[n]);
        any = any || modulated[n];
    }

    return any;
}

void EffectsWrapper::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Overrides of the push methods may read the position, so it is set before them.
    processPosition();

    auto& wet = gainStage.processInput (buffer);
    processGainedInput (wet);
    auto* left = wet.getWritePointer (0);
    auto* right = wet.getWritePointer (1);
    const auto numSamples = wet.getNumSamples();
    const auto perSample = processModulationFlags();

    pushParameters();

    if (perSample)
    {
        // One-sample calls let a modulated row change between samples; the rows of the other
        // controls keep the value pushed above.
        for (int i = 0; i < numSamples; ++i)
        {
            pushParametersAtSample (i);
            algorithm.processStereo (left + i, right + i, 1, position, false);
        }
    }
    else
    {
        algorithm.processStereo (left, right, numSamples, position, false);
    }

    gainStage.processOutput (buffer);
}
