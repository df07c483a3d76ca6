#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the central display shows while none of its slot panels is up: the
// name of the page open over the synth's columns (or of the pop-up lying
// over it), with an arrow to it and how to come back, or, when no page is
// open, which tabs to choose.
class LcdPageNotice : public juce::Component
{
public:
    LcdPageNotice();

    // A page is open: its title and the top tab that opened it.
    void showOpenPage (const juce::String& title, const juce::String& tabName);
    // A pop-up lies over the pages: its title and the open page's (empty when none).
    void showCoveringPage (const juce::String& title, const juce::String& pageBeneath);
    // Nothing is open.
    void showNothingOpen();

    const juce::Label& getTitle() const noexcept { return title; }
    const juce::Label& getHint() const noexcept { return hint; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void show (const juce::String& titleText, const juce::String& hintText, bool pointToPage);

    juce::Label title { "lcdPageNoticeTitle" }, hint { "lcdPageNoticeHint" };
    bool pointsLeft = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LcdPageNotice)
};
