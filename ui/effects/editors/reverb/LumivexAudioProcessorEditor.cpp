/*
 * Adds the reverb's knobs in Ctrl order, then sets a look-and-feel that children without one of
 * their own inherit.
 */
#include "ui/effects/editors/reverb/LumivexAudioProcessorEditor.h"

LumivexAudioProcessorEditor::LumivexAudioProcessorEditor (LumivexAudioProcessor& lumivex) : FxModuleEditor (lumivex)
{
    for (const auto& knob : { Knob { "sliderSize", 1, "size" },
                              Knob { "sliderDiffusion", 2, "diffusion" },
                              Knob { "sliderDrive", 3, "drive" },
                              Knob { "sliderHighPass", 4, "highpass" },
                              Knob { "sliderWidth", 5, "width" } })
        addKnob (knob);

    setLookAndFeel (&lookAndFeel);
}

LumivexAudioProcessorEditor::~LumivexAudioProcessorEditor()
{
    // The look-and-feel member is destroyed before the base class, so it is released here.
    setLookAndFeel (nullptr);
}
