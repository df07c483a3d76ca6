/*
 * Pairs each modulation effect's module type with the editor type that shows it, in the module
 * editor factory. Each editor's constructor takes a reference to the module type it is paired
 * with.
 */
#include "ui/effects/editors/modulation/ModulationEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/modulation/ChorusFxModuleEditor.h"
#include "ui/effects/editors/modulation/EnsembleFxModuleEditor.h"
#include "ui/effects/editors/modulation/PhaserFxModuleEditor.h"

namespace pyx::fx
{
void registerModulationEditors()
{
    pyx::effects::registerModuleEditor<ChorusFxModule, ChorusFxModuleEditor>();
    pyx::effects::registerModuleEditor<PhaserFxModule, PhaserFxModuleEditor>();
    pyx::effects::registerModuleEditor<EnsembleFxModule, EnsembleFxModuleEditor>();
}
} // namespace pyx::fx
