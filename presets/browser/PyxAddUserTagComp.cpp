/*
 * Reports how the dialog was closed through its name field alone: text in it means OK, an empty
 * field means Cancel.
 */
#include "presets/browser/PyxAddUserTagComp.h"

PyxAddUserTagComp::PyxAddUserTagComp()
{
    addTagNameEditor.setName ("addTagNameEditor");
    addTagNameEditor.onTextChange = [this] { addUserTagOkButton.setEnabled (addTagNameEditor.getText().isNotEmpty()); };
    addAndMakeVisible (addTagNameEditor);

    for (auto* button : { &addUserTagOkButton, &addUserTagCancelButton })
    {
        button->setStripImage ({}, false);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    // Set by hand, as onTextChange has not run for the field's empty start.
    addUserTagOkButton.setEnabled (false);
}

PyxAddUserTagComp::~PyxAddUserTagComp()
{
    addUserTagOkButton.removeListener (this);
    addUserTagCancelButton.removeListener (this);
}

void PyxAddUserTagComp::buttonClicked (juce::Button* button)
{
    if (button == &addUserTagCancelButton)
        addTagNameEditor.clear();

    sendChangeMessage();
}
