#pragma once

#include "notes/arpeggiator/ArpSequencer.h"
#include "ui/controls/dialogs/FailureReport.h"
#include "ui/controls/dialogs/ReplaceQuestion.h"
#include "ui/controls/numbers/ArpLookAndFeel.h"
#include "ui/controls/numbers/SliderTextBoxLook.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/notes/arpeggiator/ArpBpmSlider.h"
#include "ui/notes/arpeggiator/CopyButton.h"
#include "ui/notes/arpeggiator/PasteButton.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/notes/PresetFileMenu.h"
#include "ui/notes/arpeggiator/ActiveNoteComponent.h"
#include "ui/notes/arpeggiator/CurrentStepComponent.h"
#include "ui/notes/arpeggiator/ModSliderComponent.h"
#include "ui/notes/arpeggiator/NoteMatrixComponent.h"
#include "ui/notes/arpeggiator/StepArpSequenceLengthIndicator.h"
#include "ui/panels/matrix/ModulationTargetControls.h"

class PyxSynth;
class SkinImages;

// The arpeggiator page: the note grid, seen one bar and one octave block at a
// time through its viewport, or one of the three step lanes; bar and view
// selectors; bar copy and paste, the copy of a bar's first half onto its
// second, clear; the nine arpeggiator parameters; the preset menu with
// "Save as..." and the lock; the destination and send depth of each lane in
// the modulation matrix ("arpTargetComboBox1", ...); the playing step, the
// rows the held notes play on and how much of the shown bar the sequence
// covers. Its controls write the parameters directly, outside the undo
// history. The skin's "Arp/layout.xml" places and draws it (applySkinLayout).
//
// Message thread. The engine's step and preset messages arrive there (the
// step and the held-note count it reads are atomics the audio thread
// publishes); a change of the sequence length or of the matrix from another
// thread only raises a flag that a timer polls.
class ArpEditor : public juce::Component,
                  private juce::Button::Listener,
                  private juce::ChangeListener,
                  private PluginParameter::Listener,
                  private NavigationArrowsComp::Listener
{
public:
    enum View { octavePlus, octaveZero, octaveMinus, lane1, lane2, velocityLane };

    // matrix: the per-voice modulation matrix the lanes are routed in.
    ArpEditor (ArpSequencer& arp, const juce::File& presetsFolder, MatrixTree& matrix, PyxSynth& synth);
    ~ArpEditor() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    // Applies the skin's arpeggiator layout, parsed from layoutFile (whose
    // folder its images lie in, read through the skin's images): backgrounds,
    // the grid's look and place, and every named child's bounds, image and
    // text colour.
    void applySkinLayout (const juce::XmlElement& layout, const juce::File& layoutFile, SkinImages& images, bool hd,
                          float scale);

    void setView (int newView);
    void showBar (int bar);
    int getView() const noexcept { return view; }
    int getShownBar() const noexcept { return noteGrid.shownBar; }

    // The editing commands, on the shown bar where they take one.
    void copyBar (int bar);
    void pasteBar (int bar);
    void copyFirstHalf();
    void clearShownBar();
    void setLocked (bool shouldLock);

    // The preset menu; a save's completion, which the file chooser calls:
    // the file gets its ".xml" when it lacks it, and when that names a file
    // that exists, askToReplace asks first. A failed write is said.
    void refreshPresetList();
    void saveAsChosen (const juce::File& file);
    pyx::dialogs::ReplaceQuestion askToReplace = pyx::dialogs::askToReplaceInAlert;
    pyx::dialogs::FailureReport reportFailure = pyx::dialogs::warnInAlert;

    ArpSequencer& arp;
    const juce::File presetsFolder;
    PresetFileMenu presets;

    juce::Image noteViewImage, laneViewImage;
    juce::Colour matrixColour;

    NoteMatrixComponent noteGrid;
    juce::Viewport matrixViewport;
    CurrentStepComponent currentStepMarker;
    ActiveNoteComponent activeNotes;
    StepArpSequenceLengthIndicator lengthIndicator;
    std::array<std::unique_ptr<StripImageToggle>, 4> barButtons;
    std::array<std::unique_ptr<CopyButton>, 4> copyButtons;
    std::array<std::unique_ptr<PasteButton>, 4> pasteButtons;
    StripImageToggle octavePlusButton { "octaveButtonPlus1" }, octaveZeroButton { "octaveButton0" },
        octaveMinusButton { "octaveButtonMinus1" };
    StripImageToggle modButton1 { "modButton1" }, modButton2 { "modButton2" }, velocityButton { "arpVelocityModButton" };
    ModSliderComponent modSliders1, modSliders2, velocitySliders;
    StripImageToggle copyFirstHalfButton { "copyFirstHalf" };
    StripImageButton clearButton { "clearButton" };
    StripImageToggle saveAsButton { "saveAsPreset" }, lockButton { "arpPresetLockButton" };
    std::unique_ptr<ParamButton> holdButton, hostSyncButton, retriggerButton;
    // The skin's arpeggiator font and the UI scale, for the tempo, beat and
    // length values.
    ArpLookAndFeel numberLook;
    ArpBpmSlider bpmSlider;
    ParamSlider gateSlider, swingSlider, beatValueSlider, sequenceLengthSlider;
    SliderTextBoxLook numberTexts { numberLook, { &bpmSlider, &beatValueSlider, &sequenceLengthSlider } };
    NavigationArrowsComp bpmArrows { nullptr };
    std::unique_ptr<ParamComboBox> noteOrderBox;
    juce::ComboBox presetList { "presetList" };
    NavigationArrowsComp presetArrows { &presetList };
    juce::File lastSavedPreset;
    std::unique_ptr<ModulationTargetControls> laneTargets; // lane 1's target, then lane 2's

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;
    void navigationArrowClicked (NavigationArrowsComp* source, bool isLeft) override;

    void addParameterSlider (ParamSlider& slider, const juce::String& name, bool textBox);
    std::unique_ptr<ParamButton> makeParamButton (const juce::String& name, PluginParameter* parameter);
    void addViewButton (StripImageToggle& button, const juce::String& text);
    void copyNotes (int firstStep, int count, int offset);
    void applySequenceLength();
    void showCurrentStep();
    void showLengthInsideShownBar();
    void showCurrentPreset();
    void presetChosen();
    void writePreset (const juce::File& file);
    void placeViewport();
    void applyNoteMatrixEntry (const juce::XmlElement& entry, float scale);
    juce::Component* findLayoutTarget (const juce::XmlElement& entry);
    ModSliderComponent* shownLane();

    int view = octaveZero, armedCopyBar = 0, appliedSequenceLength = -1;
    std::unique_ptr<juce::FileChooser> saveChooser;
    pyx::controls::ControlUpdate followSequenceLength { [this] { applySequenceLength(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpEditor)
};
