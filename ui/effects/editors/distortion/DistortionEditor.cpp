/*
 * Builds the distortion editor once, in the constructor, from the module's kind and slot
 * parameters. The same children are created for every kind; the kind decides only their names, the
 * step of the control knobs and the direction of one of them. The knobs keep a reference to the
 * module's algorithm for their texts, so that object has to outlive them. Layout in this class
 * covers the background alone.
 */
#include "ui/effects/editors/distortion/DistortionEditor.h"

#include "ui/effects/editors/EditorControls.h"
#include "ui/effects/editors/distortion/DistFxSliderReverse.h"
#include "ui/panels/PanelControls.h"

namespace
{
// Indexed by kind, so the order must follow the kind numbers: entry 3 is the bit crusher
// (reversedKnobKind) and entry 9 the compressor (meterKind).
constexpr const char* backgroundNames[] = { "backgroundWaveShaper",   "backgroundComplex",     "backgroundRingMod",
                                            "backgroundBitCrusher",   "backgroundTubeDrive",   "backgroundHighGain",
                                            "backgroundDiodeClipper", "backgroundTapeV1",      "backgroundBrassification",
                                            "backgroundCompressor",   "backgroundLimiter" };
} // namespace

DistortionEditor::DistortionEditor (DistortionWrapper& moduleToEdit)
    : juce::AudioProcessorEditor (moduleToEdit),
      module (moduleToEdit)
{
    const auto& ctrl = module.getSlotParameters().ctrl;
    const auto kind = module.getKind();

    background.setName (backgroundNameOf (kind));
    background.setInterceptsMouseClicks (false, false);
    // Added before the other children, so it is drawn behind them.
    addAndMakeVisible (background);

    gainKnob = makeKnob (ctrl[0], "sliderGain", DistFxSlider::driveText);
    feedbackKnob = makeKnob (ctrl[1], "sliderFeedback", DistFxSlider::percentText);
    resonanceKnob = makeKnob (ctrl[2], "sliderResonance", DistFxSlider::frequencyText);

    const auto& algorithm = module.getAlgorithm();

    for (int k = 0; k < Distortion::numControls; ++k)
    {
        const auto choices = algorithm.getChoices (k).size();
        // The array takes over ownership from the unique_ptr and deletes the knob later; the raw
        // pointer serves only to set the range below.
        auto* knob = parameterKnobs.add (makeKnob (ctrl[(size_t) (3 + k)], "sliderParameter" + juce::String (k + 1),
                                                   DistFxSlider::controlText1 + k, kind == reversedKnobKind && k == 0)
                                             .release());

        // A list of n choices needs n - 1 steps: with 5 choices on a range of 0 .. 1 the interval
        // is 0.25, which gives 0, 0.25, 0.5, 0.75 and 1. The guard avoids a division by zero for a
        // single choice and leaves the range untouched for an empty list.
        if (choices > 1)
            knob->setRange (knob->getMinimum(), knob->getMaximum(), 1.0 / (choices - 1));
    }

    meter = std::make_unique<HorizontalVuMeterComponent> (module.getMeter());
    meter->setName (kind == meterKind ? "vumeterComp" : "");
    addAndMakeVisible (*meter);

    cabinetSwitch = pyx::panels::makeSwitch (kind == cabinetSwitchKind ? "buttonCabOn" : "", ctrl[6], nullptr, *this);
    setSize (pyx::fx::editorWidth, pyx::fx::editorHeight);
}

DistortionEditor::~DistortionEditor() = default;

juce::String DistortionEditor::backgroundNameOf (int kind)
{
    return juce::isPositiveAndBelow (kind, (int) std::size (backgroundNames)) ? backgroundNames[kind] : "";
}

std::unique_ptr<DistFxSlider> DistortionEditor::makeKnob (PluginParameter* control, const juce::String& name,
                                                          int textType, bool reversed)
{
    const auto& algorithm = module.getAlgorithm();
    // Both branches end up as a pointer to the base class, so callers handle a reversed knob like
    // a plain one.
    auto knob = reversed ? std::make_unique<DistFxSliderReverse> (control, algorithm, textType)
                         : std::make_unique<DistFxSlider> (control, algorithm, textType);
    pyx::panels::configureKnob (*knob, name, 0.0, *this);
    return knob;
}

void DistortionEditor::resized()
{
    background.setBounds (getLocalBounds());
}
