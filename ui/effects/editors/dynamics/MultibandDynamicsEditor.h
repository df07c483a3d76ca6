#pragma once

#include "effects/rack/dynamics/MultibandDynamics.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/FxSlider.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/effects/editors/dynamics/PyxGainRedictonMeter.h"

#include <memory>

// The editor of "Multi Lim." and "Multi Comp.", hosted by the slot panel: per
// band a gain-reduction bar, a threshold (markers over the band's input
// meter) on Ctrl 4-6, a gain fader on Ctrl 1-3 and the band's input and
// output meters; below them the ratio (Ctrl 7) and rate (Ctrl 8) faders. The
// band faders show the module's own value texts, the ratio and rate faders
// the Ctrl parameter's own. The background is named after
// the mode ("compressorBackground", "limiterBackground"); the skin places and
// paints every child by its name. Message thread.
class MultibandDynamicsEditor : public juce::AudioProcessorEditor
{
public:
    explicit MultibandDynamicsEditor (MultibandDynamics& module);
    ~MultibandDynamicsEditor() override;

    // The background's component name in a mode.
    static juce::String backgroundNameOf (int mode);

    void resized() override;

    PyxGainRedictonMeter& getGainReductionMeter (int band) noexcept { return *grMeters[band]; }

private:
    juce::ImageComponent background;
    juce::OwnedArray<PyxGainRedictonMeter> grMeters;
    juce::OwnedArray<FxSlider> thresholdSliders, gainSliders;
    juce::OwnedArray<PeakMeterComponent> inputMeters, outputMeters;
    std::unique_ptr<ParamSlider> ratioSlider, rateSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultibandDynamicsEditor)
};
