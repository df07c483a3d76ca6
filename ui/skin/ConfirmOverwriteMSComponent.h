#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

// Asks before an existing multisample patch is overwritten. The editor owns
// it, keeps it hidden between uses and listens to it: a press of either
// button records the answer in `confirmed` and sends a change message; the
// editor hides the dialog and reads the answer in its change callback.
class ConfirmOverwriteMSComponent : public ImageBasedComponent,
                                    public juce::Button::Listener,
                                    public juce::ChangeBroadcaster
{
public:
    ConfirmOverwriteMSComponent();
    ~ConfirmOverwriteMSComponent() override;

    void buttonClicked (juce::Button* button) override;

    StripImageButton confirmSaveButton { "confirmSaveButton" };
    StripImageButton confirmCancelButton { "confirmCancelButton" };
    // Which button closed the dialog last: true for the save button.
    bool confirmed = false;

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmOverwriteMSComponent)
};
