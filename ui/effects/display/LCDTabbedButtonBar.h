#pragma once

#include "ui/effects/display/PyxLcdTabBarButton.h"

#include <array>
#include <functional>

// The central display's top row of page tabs; the first tabs carry the
// on/off switches of the parameters given (none for the rest). Tabs never move.
// A click on the current tab, which changes nothing in the bar, is told to
// onCurrentTabClicked.
class LCDTabbedButtonBar : public juce::TabbedButtonBar
{
public:
    static constexpr int numTabs = 6;

    LCDTabbedButtonBar (Orientation tabOrientation, const std::array<PluginParameter*, numTabs>& parameters);

    PyxLcdTabBarButton* getLcdTabButton (int index) const;

    std::function<void()> onCurrentTabClicked;

protected:
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

private:
    const std::array<PluginParameter*, numTabs> tabParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCDTabbedButtonBar)
};
