#pragma once

#include "ui/skin/ConfirmOverwriteMSComponent.h"

// Asks before an existing preset file is replaced: the save dialog holds one
// ("saveAsConfirmOverwriteComponent"), the preset bar another
// ("confirmOverwriteComponent"). It asks as the multisample patch's question
// does (the skinned "confirmSaveButton" and "confirmCancelButton", the answer
// in `confirmed`, a change message to the owner, which hides it and acts on
// the answer), under the preset dialogs' own names.
class ConfirmOverwriteComponent : public ConfirmOverwriteMSComponent
{
public:
    ConfirmOverwriteComponent() = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmOverwriteComponent)
};
