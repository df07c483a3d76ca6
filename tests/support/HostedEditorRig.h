#pragma once

#include "support/RackTestRig.h"
#include "ui/effects/slot/PyxFxModuleComponent.h"

namespace pyx::test
{
// The first insert of a prepared rack hosting the module of one effect type,
// switched on, and its slot panel hosting the module's editor.
struct HostedEditorRig
{
    explicit HostedEditorRig (int type);

    // The hosted editor as the class it must be (null when it is not).
    template <typename Editor>
    Editor* editor() const
    {
        return dynamic_cast<Editor*> (panel.getHostedEditor());
    }

    // The hosted editor's child of that name, or null.
    juce::Component* child (const juce::String& name) const;

    // Runs a loud tone through the slot for numBlocks and polls the meters.
    void playTone (float amplitude, int numBlocks);

    RackRig rig;
    FxModule& slot;
    PyxFxModuleComponent panel;
};
} // namespace pyx::test
