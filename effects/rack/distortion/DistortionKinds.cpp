/*
 * Turns a kind number into a new distortion object and hands its ownership to the caller. The
 * wrapper module calls it once, while it is being built, and keeps the result for its whole life.
 * The numbers are therefore a contract: a class moved to another number changes what every holder
 * of the old number gets.
 */
#include "effects/rack/distortion/DistortionKinds.h"

#include "effects/rack/distortion/kinds/DistortionBitCrusher.h"
#include "effects/rack/distortion/kinds/DistortionBrassification.h"
#include "effects/rack/distortion/kinds/DistortionComplex.h"
#include "effects/rack/distortion/kinds/DistortionCompressor.h"
#include "effects/rack/distortion/kinds/DistortionDiodeClipper.h"
#include "effects/rack/distortion/kinds/DistortionHighGain.h"
#include "effects/rack/distortion/kinds/DistortionLimiter.h"
#include "effects/rack/distortion/kinds/DistortionMultiple.h"
#include "effects/rack/distortion/kinds/DistortionRingModulatorAnalog.h"
#include "effects/rack/distortion/kinds/DistortionTapeV1.h"
#include "effects/rack/distortion/kinds/DistortionTubeDrive.h"

namespace pyx::distortion
{
std::unique_ptr<Distortion> createKind (int kind)
{
    switch (kind)
    {
        case 0:  return std::make_unique<DistortionMultiple>();
        case 1:  return std::make_unique<DistortionComplex>();
        case 2:  return std::make_unique<DistortionRingModulatorAnalog>();
        case 3:  return std::make_unique<DistortionBitCrusher>();
        case 4:  return std::make_unique<DistortionTubeDrive>();
        case 5:  return std::make_unique<DistortionHighGain>();
        case 6:  return std::make_unique<DistortionDiodeClipper>();
        case 7:  return std::make_unique<DistortionTapeV1>();
        case 8:  return std::make_unique<DistortionBrassification>();
        // DistortionWrapper compares its kind with 9 to connect its level meter, so the compressor
        // has to stay at this number.
        case 9:  return std::make_unique<DistortionCompressor>();
        case 10: return std::make_unique<DistortionLimiter>();
        // Numbers such as -1 or 11 end here, and the caller has to expect the null.
        default: return nullptr;
    }
}
} // namespace pyx::distortion
