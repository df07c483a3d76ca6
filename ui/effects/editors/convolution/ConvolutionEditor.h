#pragma once

#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "ui/controls/dialogs/FailureReport.h"
#include "ui/effects/editors/FxModuleEditor.h"
#include "ui/effects/editors/convolution/ImpulseFileIndex.h"

// The convolution's editor: the impulse menu "convolutionFilesMenu" and the
// knobs of the high-pass (Ctrl2) and the low-pass (Ctrl1) behind the
// convolution. The menu lists the impulse files found under "IR Presets" (the
// shared ImpulseFileIndex: at once the list of the last scan, then, if a scan
// the editor starts as it opens finds a change, the new one), in the
// sub-menus "Factory", "DLC" and "User" by the bank folder a file lies in (at
// any depth); a file in no bank has an item id but no entry. Item id n stands
// for file n - 1 of that list. Choosing an entry
// loads the file into the module; the menu follows the module's impulse, and
// a file that fails to load is reported while the menu shows the one playing.
class ConvolutionEditor : public FxModuleEditor,
                          private juce::ComboBox::Listener,
                          private juce::ChangeListener,
                          private ImpulseFileIndex::Listener
{
public:
    explicit ConvolutionEditor (ConvolutionAudioProcessor& moduleToEdit);
    ~ConvolutionEditor() override;

    juce::ComboBox& getFilesMenu() noexcept { return filesMenu; }
    const juce::Array<juce::File>& getImpulseFiles() const noexcept { return impulseIndex.getFiles(); }

    // The menu's answer: loads the file of item id (nothing for 0 or an id
    // outside the list). Called by the menu; callable directly.
    void impulseChosen (int itemId);

    pyx::dialogs::FailureReport reportFailure = pyx::dialogs::warnInAlert;

private:
    void fillMenu();
    void showCurrentImpulse();
    void comboBoxChanged (juce::ComboBox*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void impulseFilesChanged() override;

    ConvolutionAudioProcessor& convolution;
    juce::ComboBox filesMenu;
    ImpulseFileIndex& impulseIndex;
};
