/*
 * Builds the multiband editor from the module's mode and its per-band data. The loop gives each
 * band the same set of children, named with the 1-based band number but bound to data by the
 * 0-based index, and the owned arrays keep them in band order for lookup. The mode is read only
 * during construction, for the background's name here and for the gain source inside each
 * reduction bar.
 */
#include "ui/effects/editors/dynamics/MultibandDynamicsEditor.h"

#include "ui/effects/editors/EditorControls.h"

MultibandDynamicsEditor::MultibandDynamicsEditor (MultibandDynamics& module)
    : juce::AudioProcessorEditor (module)
{
    const auto& ctrl = module.getSlotParameters().ctrl;
    using pyx::fx::makeFxSlider;
    constexpr auto fader = juce::Slider::LinearVertical;

    background.setName (backgroundNameOf (module.mode));
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);

    for (int b = 0; b < MultibandDynamics::numBands; ++b)
    {
        const auto n = juce::String (b + 1);
        // The array owns the new bar and add returns the same pointer, so the bar can be named and
        // shown in one statement.
        grMeters.add (new PyxGainRedictonMeter (module, b))->showIn (*this, "grMeter" + n);

        // Gains take the first three Ctrl parameters and thresholds the next three: for b = 2 the
        // threshold uses ctrl[5] and the gain ctrl[2].
        auto* threshold = thresholdSliders.add (
            makeFxSlider (ctrl[(size_t) (3 + b)], module.bandThresholds[(size_t) b], fader, "thresholdSlider" + n, *this)
                .release());
        pyx::fx::markAsThreshold (*threshold);
        gainSliders.add (makeFxSlider (ctrl[(size_t) b], module.bandGains[(size_t) b], fader, "gainSlider" + n, *this)
                             .release());
        inputMeters.add (pyx::fx::makeLevelMeter (module.bandInputMeters[(size_t) b], "inputMeter" + n, *this).release());
        outputMeters.add (
            pyx::fx::makeLevelMeter (module.bandOutputMeters[(size_t) b], "outputMeter" + n, *this).release());
    }

    ratioSlider = pyx::fx::makeControlSlider (ctrl[6], fader, "sliderRatio", *this);
    rateSlider = pyx::fx::makeControlSlider (ctrl[7], fader, "sliderRate", *this);
    setSize (pyx::fx::editorWidth, pyx::fx::editorHeight);
}

MultibandDynamicsEditor::~MultibandDynamicsEditor() = default;

juce::String MultibandDynamicsEditor::backgroundNameOf (int mode)
{
    // Any mode other than limiterMode gets the compressor's name, so the result is never empty.
    return mode == MultibandDynamics::limiterMode ? "limiterBackground" : "compressorBackground";
}

void MultibandDynamicsEditor::resized()
{
    background.setBounds (getLocalBounds());
}
