#pragma once

#include "effects/rack/dynamics/CompFxModule.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/FxSlider.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/editors/dynamics/SSLCompMeterComponent.h"

#include <memory>

// The editor of the "Comp" effect, hosted by the slot panel: the threshold
// (markers over the input meters), ratio, attack, release and make-up on the
// slot's Ctrl parameters with the compressor's own value texts, the automatic
// release switch (which greys the release control while on), the two input
// meters and the gain-reduction bar. The skin places and paints every child
// by its name. Message thread; Ctrl 2 may change on any thread.
class CompFxModuleEditor : public juce::AudioProcessorEditor,
                           private PluginParameter::Listener
{
public:
    explicit CompFxModuleEditor (CompFxModule& module);
    ~CompFxModuleEditor() override;

    void resized() override;

    juce::Slider& getReleaseSlider() noexcept { return *releaseSlider; }
    SSLCompMeterComponent& getGainReductionMeter() noexcept { return *grMeter; }

private:
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;
    void updateReleaseEnabled();

    PluginParameter* const autoReleaseControl;
    juce::ImageComponent background;
    std::unique_ptr<FxSlider> thresholdSlider, ratioSlider, attackSlider, releaseSlider, makeupSlider;
    std::unique_ptr<ParamButton> autoReleaseButton;
    std::unique_ptr<SSLCompMeterComponent> grMeter;
    std::unique_ptr<PeakMeterComponent> meterL, meterR;
    pyx::controls::ControlUpdate followAutoRelease { [this] { updateReleaseEnabled(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompFxModuleEditor)
};
