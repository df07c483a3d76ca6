/*
 * Runs the registration of each editor family included here, at most once however often it is
 * called. A new family needs its include and its call added to this list.
 */
#include "ui/effects/editors/ModuleEditors.h"

#include "ui/effects/editors/convolution/ConvolutionEditors.h"
#include "ui/effects/editors/delay/DelayEditors.h"
#include "ui/effects/editors/distortion/DistortionEditors.h"
#include "ui/effects/editors/dynamics/DynamicsEditors.h"
#include "ui/effects/editors/modulation/ModulationEditors.h"
#include "ui/effects/editors/reverb/ReverbEditors.h"
#include "ui/effects/editors/spatial/SpatialEditors.h"
#include "ui/effects/editors/volumeshaper/VolumeShaperEditors.h"

namespace pyx::fx
{
void registerModuleEditors()
{
    // The lambda runs only while the static is first initialised; later calls find it set and
    // register nothing.
    [[maybe_unused]] static const bool registered = []
    {
        registerDynamicsEditors();
        registerVolumeShaperEditors();
        registerDistortionEditors();
        registerModulationEditors();
        registerSpatialEditors();
        registerConvolutionEditors();
        registerReverbEditors();
        registerDelayEditors();
        return true;
    }();
}
} // namespace pyx::fx
