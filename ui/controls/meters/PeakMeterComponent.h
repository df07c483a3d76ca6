#pragma once

#include "core/dsp/LevelMeterSource.h"
#include "ui/controls/meters/ComponentVisibilityWatcher.h"

// A level meter in dB fed by a level record that the audio thread fills. It
// polls the record every 40 ms while shown and repaints only for changes of at
// least 1 dB, over the area its look-and-feel names; the look-and-feel draws
// it. Must be destroyed before its level record.
class PeakMeterComponent : public juce::Component,
                           public orvane::utils::ComponentVisibilityWatcher,
                           private juce::Timer
{
public:
    enum ColourIds
    {
        backgroundColourId = 0x0a8efc40,   // decides opacity
        meterColourId      = 0x0a8efc41
    };

    // Implemented by the look-and-feels that draw meters.
    class OrvaneLookAndFeelMethods
    {
    public:
        virtual ~OrvaneLookAndFeelMethods() = default;
        virtual void drawPeakMeter (juce::Graphics& g, PeakMeterComponent& meter, float linearLevel, float levelDb) = 0;
        virtual juce::Rectangle<int> getPeakMeterRepaintArea (PeakMeterComponent& meter, float previousDb, float newDb);
    };

    explicit PeakMeterComponent (LevelMeterSource* source);
    ~PeakMeterComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void colourChanged() override;
    void lookAndFeelChanged() override;
    void componentShowingChanged (juce::Component& component, bool isShowing) override;

    float getLevelDb() const noexcept { return levelDb; }
    float getMinDb() const noexcept { return minDb; }
    float getMaxDb() const noexcept { return maxDb; }
    float getPixelsPerDb() const noexcept { return pixelsPerDb; }
    bool isPolling() const { return isTimerRunning(); }

    // One poll of the level record, as the timer does it.
    void timerCallback() override;

private:
    OrvaneLookAndFeelMethods* getMeterLookAndFeel();
    void updateOpacity();

    LevelMeterSource* source;
    float lastLevel = 0.0f;
    float levelDb = -60.0f;
    float minDb = -60.0f;
    float maxDb = 10.0f;
    float updateThreshold = 0.001f;
    float pixelsPerDb = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PeakMeterComponent)
};
