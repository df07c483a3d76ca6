#pragma once

#include "ui/controls/dialogs/DialogBackdrop.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/skin/ImageBasedComponent.h"

// Asks for a new user tag: a name field, OK (enabled only with a name) and
// Cancel (which empties the field first). Either button sends a change
// message; the browser page hides the panel and adds the field's text when
// there is one. The skin draws and places it as "addUserTagComp".
class PyxAddUserTagComp : public ImageBasedComponent,
                          public juce::Button::Listener,
                          public juce::ChangeBroadcaster
{
public:
    PyxAddUserTagComp();
    ~PyxAddUserTagComp() override;

    void buttonClicked (juce::Button* button) override;

    juce::TextEditor addTagNameEditor;
    StripImageButton addUserTagOkButton { "addUserTagOkButton" };
    StripImageButton addUserTagCancelButton { "addUserTagCancelButton" };

    DialogBackdrop backdrop { *this }; // the editor dimmed behind the dialog

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxAddUserTagComp)
};
