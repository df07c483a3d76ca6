/*
 * Pairs the volume shaper's module type with its editor type in the module editor factory.
 */
#include "ui/effects/editors/volumeshaper/VolumeShaperEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/volumeshaper/LfoToolEditor.h"

namespace pyx::fx
{
void registerVolumeShaperEditors()
{
    pyx::effects::registerModuleEditor<LfoToolProcessor, LfoToolEditor>();
}
} // namespace pyx::fx
