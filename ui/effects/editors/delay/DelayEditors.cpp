/*
 * Registers one editor for each of three delay types. Module and editor take the same template
 * argument, so a module class cannot be paired with the editor of another type.
 */
#include "ui/effects/editors/delay/DelayEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/delay/Pyxv2delayAudioProcessorEditor.h"

namespace pyx::fx
{
namespace
{
template <DelayProcessorType type>
void registerDelayEditor()
{
    pyx::effects::registerModuleEditor<Pyxv2delayAudioProcessor<type>, Pyxv2delayAudioProcessorEditor<type>>();
}
} // namespace

void registerDelayEditors()
{
    registerDelayEditor<DelayProcessorType::delay>();
    registerDelayEditor<DelayProcessorType::pingPong>();
    registerDelayEditor<DelayProcessorType::dualDelay>();
}
} // namespace pyx::fx
