#pragma once

#include "notes/chordmemory/QORDProcessor.h"
#include "ui/controls/dialogs/ReplaceQuestion.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/parameters/ParamTab.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/notes/chordmemory/ChordPresetChooser.h"
#include "ui/notes/chordmemory/InputMidiKeyBoardComponent.h"
#include "ui/notes/chordmemory/MappingMidiKeyBoardComponent.h"

// The chord-memory page: learn, reset, the chord keyboard (click the notes of
// the chord on and off) and the input keyboard (play the key that triggers
// it, marks on the keys that have chords), the input-key arrows, moving all
// chords or all input keys by a semitone, multi mode, the mod-wheel strum
// with its direction and two velocity amounts, and the chord-memory presets
// (the list the front panel shares, "Save as...", the lock). It keeps no chord
// data: every edit goes to the chord memory at once, and the page redraws
// from it on the chord memory's change messages. Its controls write their
// parameters outside the undo history. The skin's "QORD/layout.xml" places
// and draws it by the children's names.
//
// Message thread. A preset loaded on another thread only raises a flag; the
// preset chooser follows at the next poll.
class QORDEditor : public juce::Component,
                   private juce::Button::Listener,
                   private juce::ChangeListener
{
public:
    static constexpr int strumRadioGroup = 121;
    static constexpr juce::uint32 pressedMarkerColour = 0xff48596e, markerColour = 0xffffffff;

    // presets: the editor's chord-memory preset list, rescanned here after a save.
    QORDEditor (QORDProcessor& qord, PresetFileMenu& presets);
    ~QORDEditor() override;

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void modifierKeysChanged (const juce::ModifierKeys& modifiers) override;

    // Shows the chord memory's state: name, chord, input key, marks, learn.
    void refresh();
    // A save's completion, which the file chooser calls; when the added
    // ".xml" names a file that exists, askToReplace asks first.
    void saveAsChosen (const juce::File& file);
    pyx::dialogs::ReplaceQuestion askToReplace = pyx::dialogs::askToReplaceInAlert;

    // The key the input-key arrows and Shift move from: the selected key in
    // multi mode, the root in single mode.
    int getEditedKey();

    // Run after a save rescanned the preset list (the front panel takes it too).
    std::function<void()> onPresetsRescanned;

    QORDProcessor& qord;
    PresetFileMenu& presets;

    juce::ImageComponent background { "background" };
    StripImageToggle learnButton { "qordLearnButton" }, lockButton { "qordPresetLockButton" };
    StripImageButton resetButton { "qordResetButton" }, saveButton { "qordSaveButton" },
        leftArrowButton { "qordLeftArrowButton" }, rightArrowButton { "qordRightArrowButton" },
        transposeNoteUpButton { "transposeNoteUpButton" }, transposeNoteDownButton { "transposeNoteDownButton" },
        transposeChordUpButton { "transposeChordUpButton" }, transposeChordDownButton { "transposeChordDownButton" };
    ChordPresetChooser presetChooser;
    juce::Label chordNameLabel { "chordNameLabel" };
    MappingMidiKeyBoardComponent chordKeyboard;
    InputMidiKeyBoardComponent inputKeyboard;
    std::unique_ptr<ParamButton> multiModeButton, strumOnButton;
    StripImageToggle upDownButton { "upDownButton" }, downUpButton { "downUpButton" }, upUpButton { "upUpButton" },
        downDownButton { "downDownButton" };
    std::unique_ptr<ParamTab> strumDirectionTab;
    ParamSlider velocityInputAmount, modWheelVelocityAmount;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void addKnob (ParamSlider& knob, const juce::String& name);
    void writePreset (const juce::File& file);
    void showChord();

    bool shiftDown = false;
    std::unique_ptr<juce::FileChooser> saveChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QORDEditor)
};
