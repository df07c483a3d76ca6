/*
 * Turns a cutoff into filter coefficients only when marked stale, and carries the filter memories
 * of two channels into paired lanes and back.
 */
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

    // The cutoff must stay below half the rate, where the tangent blows up; 200 Hz at 44100 Hz
    // gives g near 0.01425 and h near 0.980.
    g = std::tan (cutoffHz * 3.1415927f / (float) sampleRate);
    k = 1.4142135f;
    h = 1.0f / (g * g + k * g + 1.0f);
    needsUpdate = false;
}

CrossoverFilter::StereoPair::StereoPair (CrossoverFilter& leftCrossover, CrossoverFilter& rightCrossover) noexcept
    : left (leftCrossover), right (rightCrossover),
      g (left.g, right.g), k (left.k, right.k), h (left.h, right.h),
      s1 (left.s1, right.s1), s2 (left.s2, right.s2), s3 (left.s3, right.s3), s4 (left.s4, right.s4)
{
}

// Without this the next block would resume from the memories of an earlier one.
void CrossoverFilter::StereoPair::save() const noexcept
{
    left.s1 = s1.left();
    left.s2 = s2.left();
    left.s3 = s3.left();
    left.s4 = s4.left();
    right.s1 = s1.right();
    right.s2 = s2.right();
    right.s3 = s3.right();
    right.s4 = s4.right();
}
