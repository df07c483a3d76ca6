/*
 * Makes the buttons of the top tab row: adding a tab calls createTabButton, which pairs the tab's
 * index with its parameter and passes clicks on the current tab to the owner's callback.
 */
#include "ui/effects/display/LCDTabbedButtonBar.h"

LCDTabbedButtonBar::LCDTabbedButtonBar (Orientation tabOrientation, const std::array<PluginParameter*, numTabs>& parameters)
    : juce::TabbedButtonBar (tabOrientation),
      tabParameters (parameters)
{
}

PyxLcdTabBarButton* LCDTabbedButtonBar::getLcdTabButton (int index) const
{
    return dynamic_cast<PyxLcdTabBarButton*> (getTabButton (index));
}

juce::TabBarButton* LCDTabbedButtonBar::createTabButton (const juce::String& tabName, int tabIndex)
{
    // Indices 0 to 5 have an entry in the array; any other gets a null parameter.
    auto* parameter = tabIndex >= 0 && tabIndex < numTabs ? tabParameters[(size_t) tabIndex] : nullptr;
    auto* button = new PyxLcdTabBarButton (tabName, *this, parameter, false);
    button->setTabText (tabName);
    button->onClickWhileCurrent = [this]
    {
        if (onCurrentTabClicked != nullptr)
            onCurrentTabClicked();
    };
    return button;
}
