/*
 * Pairs each reverb's module type with its editor type in the module editor factory. The hall and
 * plate editors share a base with a decay label, while the Lumivex editor builds on FxModuleEditor
 * directly.
 */
#include "ui/effects/editors/reverb/ReverbEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/reverb/FdnAudioProcessorEditor.h"
#include "ui/effects/editors/reverb/LumivexAudioProcessorEditor.h"
#include "ui/effects/editors/reverb/TallowmereReverbAudioProcessorEditor.h"

namespace pyx::fx
{
void registerReverbEditors()
{
    pyx::effects::registerModuleEditor<LumivexAudioProcessor, LumivexAudioProcessorEditor>();
    pyx::effects::registerModuleEditor<FdnAudioProcessor, FdnAudioProcessorEditor>();
    pyx::effects::registerModuleEditor<TallowmereReverbAudioProcessor, TallowmereReverbAudioProcessorEditor>();
}
} // namespace pyx::fx
