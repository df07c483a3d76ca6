#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/multisampler/MultisamplerCollectSamplesDialogCreateNewDirectoryComponent.h"
#include "ui/multisampler/UserSampleFolderList.h"

// The pop-up that asks into which user sub-folder an outside wavetable or
// sample file is copied, and can create that folder. Its folder list is
// scanned on its own thread while it is shown; a folder the pop-up created
// and that is not chosen is removed again, but only while it is empty (see
// UserSampleFolderList). Closing sends a change message; the owner reads `accepted`,
// `chosenFolder`, `sourceFile` and `slot`, and hides the pop-up.
class PyxCopySamplesPopUp : public ImageBasedComponent,
                            private juce::Button::Listener,
                            public juce::ChangeBroadcaster,
                            private juce::ChangeListener
{
public:
    explicit PyxCopySamplesPopUp (const juce::File& rootFolder);
    ~PyxCopySamplesPopUp() override;

    // Shows the pop-up for a file meant for an oscillator slot.
    void show (int slotToUse, const juce::String& sourceFileToCopy);

    void refreshFolderList();
    bool isScanning() const { return folders.isScanning(); }
    const juce::File& getRootFolder() const { return folders.getRootFolder(); }

    juce::String sourceFile, chosenFolder;
    int slot = -1;
    bool accepted = false;

    StripImageButton copySampleOkButton { "copySampleOkButton" };
    StripImageButton copySampleCancelButton { "copySampleCancelButton" };
    StripImageButton newFolderButton { "SamplerSavePatchDialogEnterNewDirectoryButton" };
    MultisamplerCollectSamplesDialogCreateNewDirectoryComponent newFolderDialog;
    juce::ComboBox folderComboBox { "fileListCb" };
    UserSampleFolderList folders;

private:
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::StringArray folderPaths;

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxCopySamplesPopUp)
};
