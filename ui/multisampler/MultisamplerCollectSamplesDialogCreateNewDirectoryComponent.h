#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

// The small dialog that asks for the name of a new user sample folder. OK
// sends a change message and leaves the dialog and its text for the owner,
// which creates the folder and hides the dialog; Cancel empties the text and
// hides the dialog without a message. The owner turns the typed text into a
// folder through folderForTypedName.
class MultisamplerCollectSamplesDialogCreateNewDirectoryComponent : public ImageBasedComponent,
                                                                    private juce::Button::Listener,
                                                                    private juce::TextEditor::Listener,
                                                                    public juce::ChangeBroadcaster
{
public:
    MultisamplerCollectSamplesDialogCreateNewDirectoryComponent();
    ~MultisamplerCollectSamplesDialogCreateNewDirectoryComponent() override;

    StripImageButton okButton { "MultisamplerSavePatchEnterNewDirectoryOkButtton" };
    StripImageButton cancelButton { "MultisamplerSavePatchEnterNewDirectoryCancelButton" };
    juce::TextEditor nameEditor { "MultisamplerSavePatchEnterNewDirectoryAddDirectoryNameEditor" };
    bool accepted = false;

    // The folder a typed name stands for: a legal name directly inside the
    // root, or nothing for a name that has none ("..", "/", blanks).
    static juce::File folderForTypedName (const juce::File& root, const juce::String& typedName);
    // Replaces the folder a pop-up made during its showing (removed while
    // still empty) by the folder of a new typed name, created when it does
    // not exist yet; created becomes that folder, or none. True when made.
    static bool replaceTypedFolder (juce::File& created, const juce::File& root, const juce::String& typedName);
    // Removes a folder made that way while it is still empty: one that
    // received files meanwhile stays.
    static void removeIfEmpty (const juce::File& folder);

private:
    void buttonClicked (juce::Button* button) override;

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultisamplerCollectSamplesDialogCreateNewDirectoryComponent)
};
