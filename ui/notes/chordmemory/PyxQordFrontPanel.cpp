#include "ui/notes/chordmemory/PyxQordFrontPanel.h"

#include "core/PyxAudioProcessor.h"

PyxQordFrontPanel::PyxQordFrontPanel (PyxAudioProcessor& processor, const PresetFileMenu& presetMenu,
                                      juce::ChangeBroadcaster& editorBroadcaster, std::function<bool()> isPageOpen)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      qord (*processor.qord),
      presets (presetMenu),
      editorMessages (editorBroadcaster),
      isEditorPageOpen (std::move (isPageOpen))
{
    setName ("PyxQordFrontPanelComponent");
    editorMessages.addChangeListener (this);

    activeButton = std::make_unique<ParamButton> ("qordFrontPanelButton", new StripImageToggle (""),
                                                  processor.QordActive, &processor.undoManager);
    multiModeButton = std::make_unique<ParamButton> ("qordFrontPanelSingleButton", new StripImageToggle (""),
                                                     qord.multimodeOn, &processor.undoManager);
    addAndMakeVisible (*activeButton);
    addAndMakeVisible (*multiModeButton);

    for (auto* button : { static_cast<juce::Button*> (&resetButton), static_cast<juce::Button*> (&editButton),
                          static_cast<juce::Button*> (&learnButton) })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    presetArrows.setName ("qordFrontPanelPresetArrows");
    presetsCombo.onChange = [this] { presetChosen(); };
    refreshPresetMenu();
    addAndMakeVisible (presetArrows);
    addAndMakeVisible (presetsCombo);

    qord.addListener (this);
}

PyxQordFrontPanel::~PyxQordFrontPanel()
{
    qord.removeListener (this);
    stopTimer();
    editorMessages.removeChangeListener (this);
}

void PyxQordFrontPanel::refreshPresetMenu()
{
    presetsCombo.clear (juce::dontSendNotification);
    *presetsCombo.getRootMenu() = presets.getMenu();
    showCurrentPreset();
}

void PyxQordFrontPanel::buttonClicked (juce::Button* button)
{
    if (button == &resetButton)
    {
        qord.setChord (juce::Array<int>());
    }
    else if (button == &editButton)
    {
        sendChangeMessage();
    }
    else if (button == &learnButton)
    {
        qord.setLearning (learnButton.getToggleState());
        qord.sendChangeMessage();
    }
}

void PyxQordFrontPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    editButton.setToggleState (isEditorPageOpen(), juce::dontSendNotification);
}

void PyxQordFrontPanel::componentShowingChanged (juce::Component&, bool isShowing)
{
    if (isShowing)
    {
        timerCallback();
        startTimer (learnPollMs);
    }
    else
    {
        stopTimer();
    }
}

void PyxQordFrontPanel::timerCallback()
{
    if (learnButton.getToggleState() != qord.isLearning())
        learnButton.setToggleState (qord.isLearning(), juce::dontSendNotification);
}

void PyxQordFrontPanel::presetLoaded (const juce::String&)
{
    followPreset.request();
}

void PyxQordFrontPanel::showCurrentPreset()
{
    presetsCombo.setSelectedId (presets.findId (qord.getCurrentPresetFile()), juce::dontSendNotification);
}

void PyxQordFrontPanel::presetChosen()
{
    const auto file = presets.getFile (presetsCombo.getSelectedId());

    if (file.existsAsFile())
        qord.loadPresetFile (file);
}
