#include "ui/effects/editors/dynamics/DynamicsEditors.h"

#include "effects/rack/ModuleEditorFactory.h"

namespace pyx::fx
{
void registerDynamicsEditors()
{
}
} // namespace pyx::fx
