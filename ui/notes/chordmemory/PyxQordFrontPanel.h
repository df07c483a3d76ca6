#pragma once

#include "notes/chordmemory/QORDProcessor.h"
#include "ui/controls/meters/ComponentVisibilityWatcher.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/notes/chordmemory/ChordPresetChooser.h"

class PyxAudioProcessor;

// The chord-memory strip of the main page: on/off and single/multi switches,
// learn, reset (empties the chord being edited), edit (asks the editor to
// open or close the chord-memory page) and the chord-memory preset chooser
// with its arrows. It keeps no chord data: every control acts on the
// processor's chord memory. The skin places and draws the children by name.
//
// Message thread. A preset loaded on another thread only raises a flag; the
// combo box follows at the next poll. The learn button follows the chord
// memory's learn flag every 40 ms while the strip is shown.
class PyxQordFrontPanel : public juce::Component,
                          public juce::Button::Listener,
                          public juce::ChangeBroadcaster,
                          public juce::ChangeListener,
                          public juce::Timer,
                          public orvane::utils::ComponentVisibilityWatcher
{
public:
    static constexpr int learnPollMs = 40;

    // presets: the chord-memory preset list the editor keeps; editorMessages:
    // the editor's change messages, sent when its chord-memory page opened
    // or closed, after which isEditorPageOpen tells which.
    PyxQordFrontPanel (PyxAudioProcessor& processor, const PresetFileMenu& presets,
                       juce::ChangeBroadcaster& editorMessages, std::function<bool()> isEditorPageOpen);
    ~PyxQordFrontPanel() override;

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;
    void componentShowingChanged (juce::Component& component, bool isShowing) override;

    QORDProcessor& qord;
    juce::ChangeBroadcaster& editorMessages;
    const std::function<bool()> isEditorPageOpen;

    StripImageButton resetButton { "qordFrontPanelResetButton" };
    StripImageToggle editButton { "qordFrontPanelEditButton" };
    StripImageToggle learnButton { "qordFrontPanelLearnButton" };
    ChordPresetChooser presetChooser;
    std::unique_ptr<ParamButton> activeButton, multiModeButton;

private:

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxQordFrontPanel)
};
