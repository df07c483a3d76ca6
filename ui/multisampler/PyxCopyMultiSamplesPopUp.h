#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/multisampler/MultisamplerCollectSamplesDialogCreateNewDirectoryComponent.h"
#include "ui/multisampler/UserSampleFolderList.h"

// The pop-up in which the user picks one of the user sample folders under a
// root, and may create one, as the destination of a multisample operation.
// Its owner shows the controls of one of two forms: the save-patch form (a
// patch name, the folder list, a copy-samples switch, OK and Cancel) or the
// collect-samples form (the folder list, Yes and No). The folder list is
// scanned on the pop-up's own thread while it is shown. A root whose path
// holds the word "Imported" is listed first; a folder named "General" is
// chosen unless the user made another. A folder the user created and did
// not choose is removed again while it is empty (see UserSampleFolderList). OK and Cancel send a change message; the owner reads `accepted`,
// `chosenFolderPath`, the name and the switch, and hides the pop-up after OK.
// The folder button is a toggle a skin may place about the folder list; the
// pop-up itself does nothing with it.
class PyxCopyMultiSamplesPopUp : public ImageBasedComponent,
                                 private juce::Button::Listener,
                                 public juce::ChangeBroadcaster,
                                 private juce::ChangeListener
{
public:
    explicit PyxCopyMultiSamplesPopUp (const juce::File& rootFolder);
    ~PyxCopyMultiSamplesPopUp() override;

    // Shows the save-patch form (true) or the collect-samples form.
    void showForm (bool savePatchForm);
    // Rescans the root, then shows the pop-up in front.
    void open();

    void refreshFolderList();
    // Creates root/typedName (a legal name) unless a listed folder has that
    // name, removing a folder created before in this showing.
    void createNewFolder (const juce::String& typedName);

    const juce::File& getRootFolder() const noexcept { return folders.getRootFolder(); }
    bool isScanning() const { return folders.isScanning(); }
    juce::String getPatchName() const { return nameEditor.getText().trim(); }

    StripImageButton okButton { "MultisamplerSavePatchDialogOkButton" };
    StripImageButton cancelButton { "MultisamplerSavePatchDialogCancelButton" };
    StripImageButton yesButton { "MultisamplerCollectDialogYesButton" };
    StripImageButton noButton { "MultisamplerCollectDialogNoButton" };
    StripImageButton newFolderButton { "MultisamplerSavePatchDialogEnterNewDirectoryButton" };
    StripImageToggle copySamplesToggle { "MultisamplerSavePatchDialogCopySamplesButton" };
    juce::TextEditor nameEditor { "MultisamplerSavePatchPatchyNameEditor" };
    juce::TextButton folderButton { "MultisamplerSavePatchDialogFolderComboBox" };
    juce::ComboBox folderComboBox { "fileListCb2" };
    MultisamplerCollectSamplesDialogCreateNewDirectoryComponent newFolderDialog;
    UserSampleFolderList folders;

    juce::StringArray folderPaths;
    juce::String chosenFolderPath;
    bool accepted = false;
    int slotIndex = -1;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void answer (bool ok);
    void selectItemNamed (const juce::String& name);

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxCopyMultiSamplesPopUp)
};
