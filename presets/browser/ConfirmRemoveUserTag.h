#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

// Asks before a user tag is taken out of the presets: the tag's name, OK and
// Cancel. Either button sets `confirmed` and sends a change message; the
// browser page hides the panel and removes the tag when it was confirmed.
// The skin draws and places it as "removeUserTagComp".
class ConfirmRemoveUserTag : public ImageBasedComponent,
                             public juce::Button::Listener,
                             public juce::ChangeBroadcaster
{
public:
    ConfirmRemoveUserTag();
    ~ConfirmRemoveUserTag() override;

    void buttonClicked (juce::Button* button) override;

    juce::Label tagNameLabel { "removeUserTagNameLabel" };
    StripImageButton removeUserTagOkButton { "removeUserTagOkButton" };
    StripImageButton removeUserTagCancelButton { "removeUserTagCancelButton" };
    bool confirmed = false;

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmRemoveUserTag)
};
