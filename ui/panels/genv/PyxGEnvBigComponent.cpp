/*
 * Stacks one page per envelope on the same bounds and shows the one whose tab is on. A tab's state
 * change reaches buttonStateChanged, which calls showGEnv to switch both pages and tabs. Closing
 * only hides the editor, so the pages and the current choice are kept.
 */
#include "ui/panels/genv/PyxGEnvBigComponent.h"

#include "core/PyxAudioProcessor.h"

PyxGEnvBigComponent::PyxGEnvBigComponent (const juce::String& name, PyxAudioProcessor& processor)
    : ImageBasedComponent (name)
{
    for (int i = 0; i < PyxAudioProcessor::numGEnvs; ++i)
        addAndMakeVisible (pages.add (new OneGEnvBigComponent ("genvBigComp" + juce::String (i + 1), processor, i)));

    for (int i = 0; i < PyxAudioProcessor::numGEnvs; ++i)
    {
        auto* tab = tabs.add (new StripImageToggle ("buttonGenv" + juce::String (i + 1)));
        tab->setClickingTogglesState (true);
        // Tabs in one radio group switch each other off, so a click leaves one on.
        tab->setRadioGroupId (123);
        tab->addListener (this);
        addAndMakeVisible (tab);
    }

    closeButton.setTriggeredOnMouseDown (true);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);
    showGEnv (0);
}

PyxGEnvBigComponent::~PyxGEnvBigComponent()
{
    for (auto* tab : tabs)
        tab->removeListener (this);

    closeButton.removeListener (this);
}

void PyxGEnvBigComponent::showGEnv (int index)
{
    // The current page starts at -1, so the constructor's showGEnv (0) gets past this test.
    if (index == currentPage || ! juce::isPositiveAndBelow (index, pages.size()))
        return;

    currentPage = index;

    for (int i = 0; i < pages.size(); ++i)
    {
        tabs[i]->setToggleState (i == index, juce::dontSendNotification);
        pages[i]->setVisible (i == index);
    }
}

void PyxGEnvBigComponent::resized()
{
    ImageBasedComponent::resized();

    for (auto* page : pages)
        page->setBounds (getLocalBounds());
}

void PyxGEnvBigComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        setVisible (false);
}

// Buttons also report hovering and pressing here, so the same tab can arrive repeatedly; showGEnv
// returns at once for the page already shown.
void PyxGEnvBigComponent::buttonStateChanged (juce::Button* button)
{
    // Compared as buttons: the close button is no tab.
    for (int index = 0; index < tabs.size(); ++index)
        if (button == tabs[index] && button->getToggleState())
            showGEnv (index);
}
