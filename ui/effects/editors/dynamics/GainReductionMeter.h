#pragma once

#include "ui/controls/meters/ComponentVisibilityWatcher.h"

#include <atomic>

// The gain-reduction bar of the dynamics editors: a bar that grows down from
// the top edge and fills the height at 40 dB of reduction. It polls a gain
// that the audio thread publishes (1 = no reduction) every 33 ms while shown
// and repaints only when its fraction changes. A gain of 0, or one below
// -100 dB, reads as 2.5 bars, which the bar either shows cut at its edge or
// keeps at one full bar (clampedToBar). Each editor shows it as its own
// class (SSLCompMeterComponent, KickCompressorMeterComponent,
// PyxGainRedictonMeter), which says what gain it reads and how. Message
// thread; the gain outlives it.
class GainReductionMeter : public juce::Component,
                           public orvane::utils::ComponentVisibilityWatcher,
                           private juce::Timer
{
public:
    enum class Range
    {
        unclamped,
        clampedToBar
    };

    // The bar of the compressor and the limiter, and that of a band of the
    // multiband dynamics.
    static inline const juce::Colour singleBandColour { 0xff417787 }, multibandColour { 0xff3d546f };

    GainReductionMeter (const std::atomic<float>& gain, juce::Colour barColour, Range range);
    ~GainReductionMeter() override;

    // Names the bar and adds it visible to editor.
    void showIn (juce::Component& editor, const juce::String& name);

    // The share of the height a gain fills, unclamped.
    static float fractionOf (float gain) noexcept;

    float getFraction() const noexcept { return fraction; }
    bool isPolling() const { return isTimerRunning(); }

    // One poll of the gain, as the timer does it.
    void timerCallback() override;
    void paint (juce::Graphics& g) override;
    void componentShowingChanged (juce::Component& component, bool isShowing) override;

private:
    const std::atomic<float>& gain;
    const juce::Colour colour;
    const Range range;
    float fraction = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainReductionMeter)
};
