#pragma once

#include "effects/rack/distortion/AbstractVuMeterDSP.h"
#include "ui/controls/meters/ComponentVisibilityWatcher.h"

#include <array>

// The distortion family's level meter: one frame of a horizontal strip of 13
// frames, 41 pixels wide each, drawn unscaled at the top left, chosen by the
// meter DSP's reading (frame 0 from -1 dB up, frame 12 below -35 dB). While
// shown it converts the DSP's reading every 100 ms and repaints through its
// async update; a click clears the DSP's over flag and sends a change
// message. Without a strip it draws nothing. Message thread; the DSP
// outlives it.
class HorizontalVuMeterComponent : public juce::Component,
                                   public orvane::utils::ComponentVisibilityWatcher,
                                   public juce::ChangeBroadcaster,
                                   private juce::Timer,
                                   private juce::AsyncUpdater
{
public:
    static constexpr int numFrames = 13, frameWidth = 41;

    explicit HorizontalVuMeterComponent (AbstractVuMeterDSP& meter);
    ~HorizontalVuMeterComponent() override;

    // The strip's frame for a reading in dB.
    static int frameFor (float levelDb) noexcept;

    void setStrip (const juce::Image& image);
    bool isPolling() const { return isTimerRunning(); }

    // One poll, as the timer does it.
    void timerCallback() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void componentShowingChanged (juce::Component& component, bool isShowing) override;

private:
    void handleAsyncUpdate() override;

    // The lower edge of frames 0 .. 11, in dB.
    static constexpr std::array<float, numFrames - 1> thresholds { -1.0f,  -2.0f,  -4.0f,  -6.0f,  -8.0f,  -10.0f,
                                                                   -13.0f, -17.0f, -20.0f, -25.0f, -30.0f, -35.0f };

    AbstractVuMeterDSP& meter;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalVuMeterComponent)
};
