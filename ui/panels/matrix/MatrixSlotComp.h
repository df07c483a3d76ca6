#pragma once

#include "engine/modulation/MatrixTree.h"
#include "ui/controls/strips/PrimaryClickToggle.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PyxSynth;

// One row of a matrix list: the source and destination of one connection, its
// depth in percent, invert and on/off. Edits go straight into the
// connection (not undoable) and the row follows the connection back.
class MatrixSlotComp : public juce::Component,
                       private juce::ComboBox::Listener,
                       private juce::Slider::Listener,
                       private juce::Button::Listener,
                       private juce::ValueTree::Listener,
                       private juce::ChangeListener,
                       private juce::AsyncUpdater
{
public:
    MatrixSlotComp (MatrixTree& tree, PyxSynth& synth, const juce::ValueTree& connection);
    ~MatrixSlotComp() override;

    // Binds the row to another connection and shows it.
    void bindConnection (const juce::ValueTree& connection);
    const juce::ValueTree& getConnection() const noexcept { return connection; }

    // Rebuilds the destination menu (zone counts and names may differ).
    void refreshDestinationMenu();
    // Envelope gain destinations are selectable only from "Mod Env" sources;
    // a chosen one is let go (asynchronously) for any other source.
    void updateEnvelopeGainItems();

    // Whether the row names both a source and a destination.
    bool isUsed() const;

    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { refreshDestinationMenu(); }
    void comboBoxChanged (juce::ComboBox* box) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;
    void showProperty (const juce::Identifier& property);
    void showWhetherUsed();
    void handleAsyncUpdate() override { bindConnection (connection); }

    MatrixTree& tree;
    PyxSynth& synth;
    juce::ValueTree connection;
    juce::ComboBox sourceBox { "slotSourceComboBox" }, destinationBox { "slotDestComboBox" };
    juce::Slider depth { "slotDepthSlider" };
    PrimaryClickToggle invert { "invertButton" }, onOff { "onOffButton" }; // a right-click flips neither
    juce::StringArray sourceIds, sourceNames;
    const juce::StringArray destinationIds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixSlotComp)
};
