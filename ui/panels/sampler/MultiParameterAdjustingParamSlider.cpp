/*
 * Passes a turn of the knob on as a 0..1 proportion, first to the matching parameter of the added
 * zones, then to the knob's own parameter with the undo manager. The target number picks the zone
 * parameter from a table, and updateFromParameter carries the value the other way, from parameter
 * to knob.
 */
#include "ui/panels/sampler/MultiParameterAdjustingParamSlider.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/parameters/sections/SamplerOscParameters.h"
#include "ui/controls/parameters/ModifyParamAction.h"

MultiParameterAdjustingParamSlider::MultiParameterAdjustingParamSlider (PluginParameter* p, juce::UndoManager* undo,
                                                                        MultiSamplePatchData& patch, int target)
    : ParamSlider (p, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, undo),
      patchData (patch),
      zoneTarget (target)
{
}

PluginParameter* MultiParameterAdjustingParamSlider::findZoneParameter (SamplerZoneParameters& zone, int target)
{
    auto& mixer = zone.mixer;
    // The order must match ZoneTarget, as the target is the index: 2 is hiPass in both, and
    // noZoneTarget, 14, falls just past the end and gives null.
    PluginParameter* const targets[] = { mixer.pan,    mixer.oscGain, zone.hiPass,    mixer.velocity, mixer.keyTrack,
                                         mixer.filter, mixer.octave,  mixer.semi,     mixer.fine,     mixer.MSpan,
                                         mixer.MSGain, mixer.MSoctave, mixer.MSsemi, mixer.MSfine };
    return juce::isPositiveAndBelow (target, (int) std::size (targets)) ? targets[target] : nullptr;
}

void MultiParameterAdjustingParamSlider::valueChanged()
{
    const auto value = (float) valueToProportionOfLength (getValue());

    // Every zone a multisample added follows, the last one included.
    for (auto& zone : patchData.addedZones)
        if (auto* zoneParameter = zone != nullptr ? findZoneParameter (*zone, zoneTarget) : nullptr)
            zoneParameter->setValue (value);

    PluginParameter::ModifyParamAction::apply (*parameter, value, undoManager);
}

void MultiParameterAdjustingParamSlider::updateFromParameter()
{
    // A notification here would run valueChanged, which would write the value back to the zones
    // and the parameter.
    setValue (proportionOfLengthToValue (parameter->getValue()), juce::dontSendNotification);
}
