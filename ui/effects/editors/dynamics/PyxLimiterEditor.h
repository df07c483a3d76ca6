#pragma once

#include "effects/rack/dynamics/PyxLimiter.h"
#include "ui/controls/lookandfeel/OrvaneLookAndFeel.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/FxSlider.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/editors/dynamics/KickCompressorMeterComponent.h"

#include <memory>

// The editor of the "Limiter" effect, hosted by the slot panel: threshold
// (markers over the input meters), release and look-ahead faders on the
// slot's Ctrl 1-3 with the limiter's own value texts, the soft-clip switch on
// Ctrl 4, the two input meters and the gain-reduction bar. The skin places
// and paints every child by its name. The editor draws with a look-and-feel
// of its own, all but the threshold, whose markers the look around the
// editor draws, as on the other dynamics editors, so that they line up with
// the meters. Message thread.
class PyxLimiterEditor : public juce::AudioProcessorEditor
{
public:
    explicit PyxLimiterEditor (PyxLimiter& module);
    ~PyxLimiterEditor() override;

    void resized() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;

    KickCompressorMeterComponent& getGainReductionMeter() noexcept { return *grMeter; }

private:
    // The threshold takes the look of the component the editor sits in.
    void followSurroundingLook();

    OrvaneLookAndFeel lookAndFeel;
    juce::ImageComponent background;
    std::unique_ptr<FxSlider> thresholdSlider, releaseSlider, lookAheadSlider;
    std::unique_ptr<ParamButton> softClipButton;
    std::unique_ptr<KickCompressorMeterComponent> grMeter;
    std::unique_ptr<PeakMeterComponent> meterL, meterR;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxLimiterEditor)
};
