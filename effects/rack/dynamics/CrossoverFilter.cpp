#include "effects/rack/dynamics/CrossoverFilter.h"

#include <cmath>

void CrossoverFilter::setCutoff (float hertz, double newSampleRate) noexcept
{
    cutoffHz = hertz;
    sampleRate = newSampleRate;
    needsUpdate = true;
}

void CrossoverFilter::processCoefficients() noexcept
{
    if (! needsUpdate)
        return;

    g = std::tan (cutoffHz * 3.1415927f / (float) sampleRate);
    k = 1.4142135f;
    h = 1.0f / (g * g + k * g + 1.0f);
    needsUpdate = false;
}
