/*
 * Adds the knobs a derived editor lists and keeps a label with Ctrl1's value in seconds, refreshed
 * whenever the base class calls refreshFromControls.
 */
#include "ui/effects/editors/reverb/DecayReadoutEditor.h"

#include "ui/controls/numbers/ValueText.h"

DecayReadoutEditor::DecayReadoutEditor (EffectModule& reverb, std::initializer_list<Knob> knobsToAdd,
                                        const char* decayParameter)
    : FxModuleEditor (reverb),
      decay (ownParameter (decayParameter))
{
    jassert (decay != nullptr);

    for (const auto& knob : knobsToAdd)
        addKnob (knob);

    decayLabel.setName ("decayLabel");
    decayLabel.setJustificationType (juce::Justification::centred);
    decayLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (decayLabel);

    // Following only brings later changes, so the label is filled once by hand.
    follow (control (1));
    updateDecayLabel();
}

void DecayReadoutEditor::updateDecayLabel()
{
    // The decay parameter supplies the range and Ctrl1 the position in it; if the ID was not
    // found, Ctrl1's own range is used.
    const auto& seconds = decay != nullptr ? *decay : static_cast<const PluginParameter&> (control (1));
    decayLabel.setText (pyx::valuetext::withUnit (seconds.normalisedToReal (control (1).getValue()), "s"),
                        juce::dontSendNotification);
}
