#include "ui/effects/editors/ModuleEditors.h"

#include "ui/effects/editors/distortion/DistortionEditors.h"
#include "ui/effects/editors/dynamics/DynamicsEditors.h"
#include "ui/effects/editors/volumeshaper/VolumeShaperEditors.h"

namespace pyx::fx
{
void registerModuleEditors()
{
    [[maybe_unused]] static const bool registered = []
    {
        registerDynamicsEditors();
        registerVolumeShaperEditors();
        registerDistortionEditors();
        return true;
    }();
}
} // namespace pyx::fx
