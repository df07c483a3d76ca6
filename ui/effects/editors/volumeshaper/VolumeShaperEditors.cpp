#include "ui/effects/editors/volumeshaper/VolumeShaperEditors.h"

#include "effects/rack/ModuleEditorFactory.h"

namespace pyx::fx
{
void registerVolumeShaperEditors()
{
}
} // namespace pyx::fx
