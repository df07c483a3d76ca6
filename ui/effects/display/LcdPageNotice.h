#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the central display shows while none of its slot panels is up: the
// name of the page open over the synth's columns, with an arrow to it and
// how to come back, or, when no page is open, which tabs to choose.
class LcdPageNotice : public juce::Component
{
public:
    LcdPageNotice();

    // A page is open: its title and the top tab that opened it.
    void showOpenPage (const juce::String& title, const juce::String& tabName);
    // Nothing is open.
    void showNothingOpen();

    const juce::Label& getTitle() const noexcept { return title; }
    const juce::Label& getHint() const noexcept { return hint; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label title { "lcdPageNoticeTitle" }, hint { "lcdPageNoticeHint" };
    bool pointsLeft = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LcdPageNotice)
};
