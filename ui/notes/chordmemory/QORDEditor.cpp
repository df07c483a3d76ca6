/*
 * Shows the chord memory's state and passes edits straight back to it. Clicks arrive through
 * mouseDown and buttonClicked, and the chord memory's change messages lead to refresh, which
 * rereads the chord name, the chord, the selected key, the marks and the learn state. A click on
 * the chord keyboard takes two stages: the keyboard toggles its key, then the page sends the whole
 * chord. A save runs from the file chooser through saveAsChosen and writePreset to a rescan of the
 * shared preset list.
 */
#include "ui/notes/chordmemory/QORDEditor.h"

namespace
{
// Both ends are included, which makes 88 keys, the span of a full-size piano.
constexpr int lowestKey = 21, highestKey = 108;
constexpr float chordBlackKeyLength = 0.57f, inputBlackKeyLength = 0.58f;

template <typename Keyboard>
void setUpKeyboard (Keyboard& keyboard, const juce::String& name, float blackKeyLength)
{
    keyboard.setName (name);
    keyboard.setAvailableRange (lowestKey, highestKey);
    keyboard.setBlackNoteLengthProportion (blackKeyLength);
}
} // namespace

QORDEditor::QORDEditor (QORDProcessor& chordMemory, PresetFileMenu& presetMenu)
    : qord (chordMemory),
      presets (presetMenu),
      presetChooser (chordMemory, presetMenu, "presetsComboBox", "qordPresetsComboBoxArrows"),
      chordKeyboard (chordMemory.chordKeyboardState, juce::KeyboardComponentBase::horizontalKeyboard),
      inputKeyboard (chordMemory.inputKeyboardState, juce::KeyboardComponentBase::horizontalKeyboard),
      velocityInputAmount (chordMemory.strumInputVelocity, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox,
                           nullptr),
      modWheelVelocityAmount (chordMemory.strumModVelocity, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox,
                              nullptr)
{
    setName ("QORDEditor");
    // sendChangeMessage delivers later on the message thread, so a message sent during
    // construction reaches a finished page.
    qord.addChangeListener (this);

    background.setImagePlacement (juce::RectanglePlacement::stretchToFit);
    background.setInterceptsMouseClicks (false, false);
    // Added first, so the picture lies behind the controls added after it.
    addAndMakeVisible (background);

    multiModeButton = std::make_unique<ParamButton> ("qordMulitModeOnButton", new StripImageToggle (""),
                                                     qord.multimodeOn, nullptr);
    addAndMakeVisible (*multiModeButton);

    const std::initializer_list<StripImageButton*> buttons { &learnButton,           &lockButton,
                                                             &resetButton,           &saveButton,
                                                             &leftArrowButton,       &rightArrowButton,
                                                             &transposeNoteUpButton, &transposeNoteDownButton,
                                                             &transposeChordUpButton, &transposeChordDownButton };

    for (auto* button : buttons)
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }

    // refresh leaves the lock button alone, so its state has to be taken here.
    lockButton.setToggleState (qord.locked, juce::dontSendNotification);

    setUpKeyboard (chordKeyboard, "mappingKeyboardComponent", chordBlackKeyLength);
    addAndMakeVisible (chordKeyboard);
    // Added listeners are called after the keyboard's own mouseDown, so chosenKeys already holds
    // the toggled key when the page reads it. The true flag also reports clicks on the keyboard's
    // children, which mouseDown filters out.
    chordKeyboard.addMouseListener (this, true);

    setUpKeyboard (inputKeyboard, "rootKeyboardComponent", inputBlackKeyLength);
    addAndMakeVisible (inputKeyboard);

    presetChooser.combo.setTextWhenNothingSelected ("NONE");
    presetChooser.addTo (*this);

    chordNameLabel.setJustificationType (juce::Justification::centred);
    chordNameLabel.setColour (juce::Label::textColourId, juce::Colour (0xfff5f5f5));
    chordNameLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (chordNameLabel);

    juce::Array<juce::Button*> directions;

    for (auto* button : { &upDownButton, &downUpButton, &upUpButton, &downDownButton })
    {
        addAndMakeVisible (button);
        // Sharing one radio group means that switching one direction on switches the others off.
        button->setRadioGroupId (strumRadioGroup);
        button->setTriggeredOnMouseDown (true);
        directions.add (button);
    }

    strumDirectionTab = std::make_unique<ParamTab> (directions, qord.strumDirection, strumRadioGroup, nullptr);

    strumOnButton = std::make_unique<ParamButton> ("chordStrumOnOff", new StripImageToggle (""), qord.strumOn, nullptr);
    addAndMakeVisible (*strumOnButton);

    addKnob (velocityInputAmount, "velocityInputAmount");
    addKnob (modWheelVelocityAmount, "modWheelVelocityAmount");

    setSize (100, 100);
    // No change message has arrived yet, so the page fills itself once.
    refresh();
}

QORDEditor::~QORDEditor()
{
    qord.removeChangeListener (this);
    chordKeyboard.removeMouseListener (this);
}

void QORDEditor::addKnob (ParamSlider& knob, const juce::String& name)
{
    knob.setName (name);
    // The value pop-up opens while dragging and not on hover, as a child of the page instead of a
    // desktop window of its own.
    knob.setPopupDisplayEnabled (true, false, this, 2000);
    addAndMakeVisible (knob);
}

void QORDEditor::resized()
{
    background.setBounds (getLocalBounds());
}

//==============================================================================
int QORDEditor::getEditedKey()
{
    // refresh takes the input keyboard's selection from here as well, so in single mode the root
    // key is shown chosen whichever key is current.
    return qord.multimodeOn->isOn() ? qord.getCurrentKey() : QORDProcessor::rootKey;
}

// Rereads everything instead of tracking what changed, so it can be called at any time on the
// message thread.
void QORDEditor::refresh()
{
    chordNameLabel.setText (qord.getChordName(), juce::dontSendNotification);
    showChord();

    const auto selected = getEditedKey();

    if (inputKeyboard.selectedKey != selected)
    {
        inputKeyboard.selectedKey = selected;
        inputKeyboard.repaint();
    }

    // The dots are drawn at about half strength (0x80 of 0xff) while the chord memory is off.
    // withAlpha replaces the full alpha in the two colour constants and leaves their hue alone.
    const auto alpha = (juce::uint8) (qord.active ? 0xff : 0x80);
    inputKeyboard.markerColourDown = juce::Colour (pressedMarkerColour).withAlpha (alpha);
    inputKeyboard.markerColourUp = juce::Colour (markerColour).withAlpha (alpha);
    inputKeyboard.repaint();
    inputKeyboard.setHighlightedKeys (qord.getMappedInputKeys());

    // With a notification this would come back through buttonClicked as a new learn request.
    learnButton.setToggleState (qord.isLearning(), juce::dontSendNotification);
}

// The chord of the selected key in multi mode (none without an entry), the single chord otherwise.
void QORDEditor::showChord()
{
    juce::Array<int> notes;
    {
        // The chord may change on another thread, so the pointer into the map is used only while
        // the lock is held. The notes are copied out, and the keyboard is updated after the lock
        // is released.
        const juce::ScopedLock sl (qord.qordLock);
        const auto* chord = qord.multimodeOn->isOn() ? qord.getChordMap().find (qord.getCurrentKey())
                                                     : &qord.getSingleChord();
        if (chord != nullptr)
            for (auto note : *chord)
                notes.add (note);
    }

    chordKeyboard.chosenKeys = notes;
    chordKeyboard.repaint();
}

void QORDEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    refresh();
}

// A click on the chord keyboard (which has toggled its key already) edits the
// selected key's chord, learning or not.
void QORDEditor::mouseDown (const juce::MouseEvent& e)
{
    // Clicks on the page itself arrive here too and must not rewrite the chord.
    if (e.eventComponent != &chordKeyboard)
        return;

    qord.setChord (chordKeyboard.chosenKeys);
    // Read back at once, so the label does not wait for a change message.
    chordNameLabel.setText (qord.getChordName(), juce::dontSendNotification);
}

// Releasing Shift while learning moves on to the next input key.
void QORDEditor::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    const auto down = modifiers.isShiftDown();

    // Changes of Ctrl, Alt and other modifiers arrive here too; only a change of Shift passes.
    if (down == shiftDown)
        return;

    // Stored before learning is tested, so a Shift pressed before learn was switched on still
    // counts when it is released. In multi mode with key 60 selected, that release selects 61.
    shiftDown = down;

    if (! down && qord.isLearning())
        qord.selectInputKey (getEditedKey() + 1);
}

// The paired buttons share a branch and differ only in sign: with key 60 edited, the left arrow
// asks for 59 and the right one for 61. Save only opens the file chooser; the writing starts
// later, in saveAsChosen.
void QORDEditor::buttonClicked (juce::Button* button)
{
    if (button == &learnButton)
    {
        qord.setLearning (learnButton.getToggleState());
        // Sent explicitly so that the chord memory's listeners, this page among them, redraw for
        // the new mode.
        qord.sendChangeMessage();
    }
    else if (button == &resetButton)
        qord.setChord (juce::Array<int>());
    else if (button == &saveButton)
        PresetFileMenu::launchSaveAs (saveChooser, juce::File (qord.getPresetFolder()), *this);
    else if (button == &leftArrowButton || button == &rightArrowButton)
        qord.selectInputKey (getEditedKey() + (button == &leftArrowButton ? -1 : 1));
    else if (button == &lockButton)
        qord.setLocked (lockButton.getToggleState());
    else if (button == &transposeChordUpButton || button == &transposeChordDownButton)
        qord.shiftChords (button == &transposeChordUpButton ? 1 : -1);
    else if (button == &transposeNoteUpButton || button == &transposeNoteDownButton)
        qord.shiftInputKeys (button == &transposeNoteUpButton ? 1 : -1);
}

//==============================================================================
void QORDEditor::saveAsChosen (const juce::File& chosen)
{
    // writePreset is handed over instead of called, because a name that already exists needs an
    // answer first.
    PresetFileMenu::saveChosen (chosen, askToReplace, *this, &QORDEditor::writePreset);
}

// The list shows the new file; the selection stays on the preset that was
// current. A failed write is said.
void QORDEditor::writePreset (const juce::File& file)
{
    if (const auto saved = qord.savePresetFile (file); saved.failed())
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "Save as...",
                                                saved.getErrorMessage());

    // Reached after a failed write as well, so the list matches the folder either way. The scan
    // has to precede the refresh, which copies the menu made from the scanned list.
    presets.scan (juce::File (qord.getPresetFolder()));
    presetChooser.refresh();

    // Calling an empty std::function throws, so an owner that set no callback is passed over.
    if (onPresetsRescanned != nullptr)
        onPresetsRescanned();
}
