/*
 * Builds a slot panel around a switched-on effect and lets tests find the editor's children and
 * feed it sound.
 */
#include "support/HostedEditorRig.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/SlotSignal.h"

namespace pyx::test
{
namespace
{
// Runs while slot is initialised, so the type is set and active before the panel, declared after
// slot, is built on it.
FxModule& switchedOn (FxModule& slot, int type)
{
    slot.setEffectType (type);
    slot.getParameters().active->setValueNotifyingHost (1.0f);
    return slot;
}
} // namespace

HostedEditorRig::HostedEditorRig (int type)
    : slot (switchedOn (*rig.rack.inserts[0], type)),
      panel (slot, {}, true)
{
    runMessageLoopFor (10);
    panel.setBounds (0, 0, 326, 268);
}

juce::Component* HostedEditorRig::child (const juce::String& name) const
{
    // Without a hosted editor the answer is null.
    auto* hosted = panel.getHostedEditor();
    return hosted != nullptr ? findNamed (*hosted, name) : nullptr;
}

void HostedEditorRig::playTone (float amplitude, int numBlocks)
{
    playToneThroughSlot (slot, amplitude, numBlocks, RackRig::blockSize, RackRig::sampleRate);
    pollMeters (panel);
}
} // namespace pyx::test
