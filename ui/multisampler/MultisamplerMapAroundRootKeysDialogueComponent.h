#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

// Asks whether sample files about to become a slot's zones are mapped
// around their root keys (first button) or spread over the keyboard (second
// button). The page that asks names the slot it shows; a click records the
// answer, hides the dialog and sends one change message, and the owner loads
// the files into that slot. The skin draws the question and both buttons.
class MultisamplerMapAroundRootKeysDialogueComponent : public ImageBasedComponent,
                                                       private juce::Button::Listener,
                                                       public juce::ChangeBroadcaster
{
public:
    MultisamplerMapAroundRootKeysDialogueComponent();
    ~MultisamplerMapAroundRootKeysDialogueComponent() override;

    // Shows the dialog in front for sampler slot 0..2.
    void askFor (int slotToLoad);

    StripImageButton mapAroundButton { "MultisamplerSavePatchEnterNewDirectoryOkButtton" };
    StripImageButton spreadButton { "MultisamplerSavePatchEnterNewDirectoryCancelButton" };
    bool mapAroundRootKeys = false;
    int slot = 0;

private:
    void buttonClicked (juce::Button* button) override;

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultisamplerMapAroundRootKeysDialogueComponent)
};
