#pragma once

#include "effects/rack/distortion/DistortionWrapper.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/editors/distortion/DistFxSlider.h"
#include "ui/effects/editors/distortion/HorizontalVuMeterComponent.h"

#include <memory>

// The editor of the distortion effect types ("WShaper" .. "Brassify"), hosted
// by the slot panel: a background named after the module's kind, the drive,
// feedback and feedback-frequency knobs on Ctrl 1-3 and the kind's three
// controls on Ctrl 4-6, each with its text from the kind (a control with a
// choice list steps through its entries; the bit crusher's depth runs
// backwards), the level meter (named, and so placed, for the compressor kind
// only) and the cabinet switch on Ctrl 7 (named for the guitar combo only).
// The skin places and paints every named child; the others keep no size.
// Message thread.
class DistortionEditor : public juce::AudioProcessorEditor
{
public:
    // The kinds whose editor names its cabinet switch (the guitar combo) or
    // its level meter (the compressor), and the one whose first control
    // knob runs backwards (the bit crusher's depth).
    static constexpr int cabinetSwitchKind = 5, meterKind = 9, reversedKnobKind = 3;

    explicit DistortionEditor (DistortionWrapper& module);
    ~DistortionEditor() override;

    // The background's component name for a kind ("" outside 0 .. 10).
    static juce::String backgroundNameOf (int kind);

    void resized() override;

    DistFxSlider& getParameterKnob (int index) noexcept { return *parameterKnobs[index]; }
    juce::Component& getBackground() noexcept { return background; }
    ParamButton& getCabinetSwitch() noexcept { return *cabinetSwitch; }
    HorizontalVuMeterComponent& getMeter() noexcept { return *meter; }

private:
    std::unique_ptr<DistFxSlider> makeKnob (PluginParameter* control, const juce::String& name, int textType,
                                            bool reversed = false);

    DistortionWrapper& module;
    juce::ImageComponent background;
    std::unique_ptr<DistFxSlider> gainKnob, feedbackKnob, resonanceKnob;
    juce::OwnedArray<DistFxSlider> parameterKnobs;
    std::unique_ptr<ParamButton> cabinetSwitch;
    std::unique_ptr<HorizontalVuMeterComponent> meter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DistortionEditor)
};
