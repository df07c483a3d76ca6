/*
 * Registers DistortionWrapper with DistortionEditor, so that one editor class serves the modules
 * of that wrapper type.
 */
#include "ui/effects/editors/distortion/DistortionEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/distortion/DistortionEditor.h"

namespace pyx::fx
{
void registerDistortionEditors()
{
    pyx::effects::registerModuleEditor<DistortionWrapper, DistortionEditor>();
}
} // namespace pyx::fx
