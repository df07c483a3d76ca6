/*
 * Hands the defaults of a module's own parameters to the slot's shared controls and reads those
 * controls back with their modulation. Defaults, values and menu names are written in three
 * separate passes; the two reading calls work on one control at a time.
 */
#include "effects/modules/common/ControlledModule.h"

#include "effects/rack/EffectFactory.h"
#include "engine/modulation/ParameterModulation.h"

#include <algorithm>

void ControlledModule::setUpControls (const std::vector<Control>& used)
{
    for (const auto& c : used)
        control (c.number).setDefaultValue (c.own->getDefaultValue());

    // A second pass, so that a listener told of one control's new value finds the defaults of all
    // the used controls already in place.
    for (const auto& c : used)
    {
        if (c.start == Start::aloud)
            control (c.number).setValueNotifyingHost (c.own->getDefaultValue());
        else if (c.start == Start::toListeners)
            control (c.number).setValue (c.own->getDefaultValue());
        else if (c.start == Start::silently)
            control (c.number).storeNormalisedValue (c.own->getDefaultValue());
    }

    // Covers the unused controls too, so that no label of the slot's previous effect survives.
    for (int number = 1; number <= (int) parameters.ctrl.size(); ++number)
    {
        const auto found = std::find_if (used.begin(), used.end(), [number] (const Control& c) { return c.number == number; });
        setFxControlName (control (number), found != used.end() ? found->label : juce::String ("-"));
    }
}

void ControlledModule::startMixAt (float normalisedDryWet)
{
    parameters.dryWet->setValueNotifyingHost (normalisedDryWet);
    parameters.dryWet->setDefaultValue (normalisedDryWet);
}

bool ControlledModule::holdsModulation (int number, int numSamples) const noexcept
{
    return pyx::modulation::holdsModulationOver (control (number), 0, numSamples);
}

float ControlledModule::normalisedAt (int number, int sampleIndex) const noexcept
{
    return pyx::modulation::modulatedNormalised (control (number), sampleIndex);
}
