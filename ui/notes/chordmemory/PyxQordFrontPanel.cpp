/*
 * Passes button clicks to the chord memory and keeps two toggles in step with state that changes
 * elsewhere. The edit button only sends a change message; its toggle is set from isEditorPageOpen
 * once the editor broadcasts. The learn toggle is polled by a timer that runs while the panel is
 * showing. Both are set without notification, so following a state never counts as a click.
 */
#include "ui/notes/chordmemory/PyxQordFrontPanel.h"

#include "core/PyxAudioProcessor.h"

PyxQordFrontPanel::PyxQordFrontPanel (PyxAudioProcessor& processor, const PresetFileMenu& presetMenu,
                                      juce::ChangeBroadcaster& editorBroadcaster, std::function<bool()> isPageOpen)
    : orvane::utils::ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      qord (*processor.qord),
      editorMessages (editorBroadcaster),
      isEditorPageOpen (std::move (isPageOpen)),
      presetChooser (qord, presetMenu, "qordFrontPanelPresetsCb", "qordFrontPanelPresetArrows")
{
    setName ("PyxQordFrontPanelComponent");
    editorMessages.addChangeListener (this);

    activeButton = std::make_unique<ParamButton> ("qordFrontPanelButton", new StripImageToggle (""),
                                                  processor.QordActive, &processor.undoManager);
    multiModeButton = std::make_unique<ParamButton> ("qordFrontPanelSingleButton", new StripImageToggle (""),
                                                     qord.multimodeOn, &processor.undoManager);
    addAndMakeVisible (*activeButton);
    addAndMakeVisible (*multiModeButton);

    // The buttons differ in type, and the casts give the list the one element type it needs.
    for (auto* button : { static_cast<juce::Button*> (&resetButton), static_cast<juce::Button*> (&editButton),
                          static_cast<juce::Button*> (&learnButton) })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    presetChooser.addTo (*this);
}

PyxQordFrontPanel::~PyxQordFrontPanel()
{
    stopTimer();
    // The broadcaster belongs to the editor and would otherwise keep a pointer to a destroyed
    // panel.
    editorMessages.removeChangeListener (this);
}

void PyxQordFrontPanel::buttonClicked (juce::Button* button)
{
    if (button == &resetButton)
    {
        qord.setChord (juce::Array<int>());
    }
    else if (button == &editButton)
    {
        // Nothing is assumed about the outcome here; changeListenerCallback learns later whether
        // the page is open.
        sendChangeMessage();
    }
    else if (button == &learnButton)
    {
        qord.setLearning (learnButton.getToggleState());
        // The chord-memory page listens for this message and redraws its own learn button from it.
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
        // Polling stopped while the panel was hidden, so this catches up at once instead of after
        // the first 40 ms.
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
