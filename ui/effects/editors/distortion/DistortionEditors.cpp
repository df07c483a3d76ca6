#include "ui/effects/editors/distortion/DistortionEditors.h"

#include "effects/rack/ModuleEditorFactory.h"

namespace pyx::fx
{
void registerDistortionEditors()
{
}
} // namespace pyx::fx
