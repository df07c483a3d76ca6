#pragma once

#include "ui/controls/strips/StripImageToggle.h"

// A bar's copy button on the arpeggiator page. While its bar is the source
// of the next paste it blinks: toggled and plain frames every 500 ms.
class CopyButton : public StripImageToggle,
                   private juce::Timer
{
public:
    static constexpr int blinkPeriodMs = 500;

    CopyButton (const juce::String& name, int bar);
    ~CopyButton() override;

    void startBlinking();
    // Stops on the plain frame.
    void stopBlinking();
    bool isBlinking() const noexcept { return isTimerRunning(); }

    const int bar;

private:
    void timerCallback() override;
};
