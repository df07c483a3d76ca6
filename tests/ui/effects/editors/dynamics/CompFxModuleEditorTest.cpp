/*
 * Checks that the compressor editor enables its release slider only while automatic release, ctrl
 * 1, is off, whether the change comes from the button, the message thread or another thread. It
 * also removes the editor while such a change is still queued.
 */
#include "effects/rack/EffectTypes.h"
#include "support/HostedEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/effects/editors/dynamics/CompFxModuleEditor.h"

#include <gtest/gtest.h>

#include <thread>

TEST (CompFxModuleEditor, AutomaticReleaseGreysTheReleaseControlWhereverItIsSwitched)
{
    pyx::test::HostedEditorRig rig (pyx::effects::compressor);
    auto* editor = rig.editor<CompFxModuleEditor>();
    ASSERT_NE (editor, nullptr);
    auto& release = editor->getReleaseSlider();
    auto& autoRelease = *rig.slot.getParameters().ctrl[1];
    EXPECT_TRUE (release.isEnabled());

    dynamic_cast<ParamButton*> (rig.child ("autoRelButton"))->getButton().triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return autoRelease.getValue() > 0.5f; }));
    EXPECT_FALSE (release.isEnabled()) << "the switch";

    // Joining first ensures the parameter has changed, so the wait below is only for the editor to
    // catch up.
    std::thread automation ([&] { autoRelease.setValueNotifyingHost (0.0f); });
    automation.join();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return release.isEnabled(); })) << "the host's thread";

    autoRelease.setValueNotifyingHost (0.51f);
    EXPECT_FALSE (release.isEnabled()) << "on the message thread at once; above 0.5 is on";
}

TEST (CompFxModuleEditor, AChangeQueuedFromAnotherThreadFindsNoEditorOnceItIsGone)
{
    pyx::test::HostedEditorRig rig (pyx::effects::compressor);
    auto& autoRelease = *rig.slot.getParameters().ctrl[1];

    std::thread automation ([&] { autoRelease.setValueNotifyingHost (1.0f); });
    automation.join();
    // The order matters: the change is queued while the editor exists, the editor is then removed,
    // and only afterwards does the loop run and deliver what was pending.
    rig.slot.setEffectType (pyx::effects::noEffect);
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (rig.panel.getHostedEditor(), nullptr);
}
