/*
 * Runs the same checks on two reverb editors through their shared base, with a table that names
 * how to build each editor and which texts it shows at the ends of control 1. A change made on the
 * test's own thread must show in the label at once. A change made on another thread must leave the
 * label alone until the message loop has run.
 */
#include "effects/rack/EffectTypes.h"
#include "support/FxEditorRig.h"
#include "support/MessageLoop.h"
#include "ui/effects/editors/reverb/FdnAudioProcessorEditor.h"
#include "ui/effects/editors/reverb/TallowmereReverbAudioProcessorEditor.h"

#include <functional>
#include <thread>

namespace
{
using MakeEditor = std::function<std::unique_ptr<DecayReadoutEditor> (pyx::test::FxEditorRig&)>;

struct ReverbCase
{
    const char* name;
    // Chooses the module in the rig first, since the editor's constructor takes it.
    MakeEditor make;
    const char* atMinimum;
    const char* atMaximum;
};

std::vector<ReverbCase> reverbCases()
{
    return {
        { "hall",
          [] (auto& rig) { return std::make_unique<FdnAudioProcessorEditor> (rig.template choose<FdnAudioProcessor> (pyx::effects::hall)); },
          "100 ms", "25 s" },
        { "plate",
          [] (auto& rig)
          {
              // The type of rig is deduced here, so choose needs the template keyword to parse as
              // a member template.
              return std::make_unique<TallowmereReverbAudioProcessorEditor> (
                  rig.template choose<TallowmereReverbAudioProcessor> (pyx::effects::plate));
          },
          "500 ms", "15 s" },
    };
}
} // namespace

// The label shows Ctrl1's decay time, also at the ends of the range.
TEST (DecayReadoutEditor, TheLabelShowsTheDecayTimeOfCtrl1)
{
    for (const auto& c : reverbCases())
    {
        SCOPED_TRACE (c.name);
        pyx::test::FxEditorRig rig;
        const auto editor = c.make (rig);
        EXPECT_EQ (editor->getDecayLabel().getName(), "decayLabel");
        // Both reverbs start at this text, so the table has no column for it.
        EXPECT_EQ (editor->getDecayLabel().getText(), "2.05 s");

        rig.control (1).setValueNotifyingHost (0.0f);
        EXPECT_EQ (editor->getDecayLabel().getText(), c.atMinimum);
        rig.control (1).setValueNotifyingHost (1.0f);
        EXPECT_EQ (editor->getDecayLabel().getText(), c.atMaximum);
    }
}

// Automation from the audio thread reaches the label on the message thread;
// an editor deleted before that leaves the update without effect.
TEST (DecayReadoutEditor, AChangeFromAnotherThreadUpdatesLaterOrNotAtAllOnceTheEditorIsGone)
{
    for (const auto& c : reverbCases())
    {
        SCOPED_TRACE (c.name);
        pyx::test::FxEditorRig rig;
        auto editor = c.make (rig);

        std::thread ([&] { rig.control (1).setValueNotifyingHost (1.0f); }).join();
        // After the join the value has changed, and the old text shows that the label was not
        // touched from the other thread.
        EXPECT_EQ (editor->getDecayLabel().getText(), "2.05 s");
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return editor->getDecayLabel().getText() == c.atMaximum; }));

        std::thread ([&] { rig.control (1).setValueNotifyingHost (0.0f); }).join();
        editor.reset();
        // Gives the pending update time to arrive. There is nothing to compare: the test passes if
        // handling it does not touch the deleted editor.
        pyx::test::runMessageLoopFor (50);
    }
}
