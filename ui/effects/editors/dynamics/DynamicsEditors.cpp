/*
 * Registers the editor class of each dynamics module type: compressor, limiter and multiband
 * dynamics.
 */
#include "ui/effects/editors/dynamics/DynamicsEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/dynamics/CompFxModuleEditor.h"
#include "ui/effects/editors/dynamics/MultibandDynamicsEditor.h"
#include "ui/effects/editors/dynamics/PyxLimiterEditor.h"

namespace pyx::fx
{
void registerDynamicsEditors()
{
    pyx::effects::registerModuleEditor<CompFxModule, CompFxModuleEditor>();
    pyx::effects::registerModuleEditor<PyxLimiter, PyxLimiterEditor>();
    // One registration covers both modes, since the editor reads the module's mode when it is
    // built.
    pyx::effects::registerModuleEditor<MultibandDynamics, MultibandDynamicsEditor>();
}
} // namespace pyx::fx
