#include "core/dsp/BlockRamp.h"

#include "core/dsp/VectorOps.h"

#include <algorithm>

void BlockRamp::set (float value, int32_t rampLength) noexcept
{
    if (value == target && rampLength == length)
        return;

    length = rampLength;
    startTowards (value);
}

void BlockRamp::set (float value) noexcept
{
    if (value != target)
        startTowards (value);
}

void BlockRamp::startTowards (float value) noexcept
{
    target = value;

    if (length > 0)
    {
        stepsLeft = length;
        step = (target - current) / (float) length;
    }
    else
    {
        current = target;
        stepsLeft = 0;
        step = 0.0f;
    }
}

void BlockRamp::render (float* destination, int32_t n) noexcept
{
    if (n <= 0)
        return;

    const auto rampSamples = stepsLeft > 0 ? std::min (stepsLeft, n) : 0;

    for (int32_t k = 0; k < rampSamples; ++k)
    {
        destination[k] = current;
        current += step;
    }

    stepsLeft -= rampSamples;

    // Land exactly on the target so that rounding in the steps never carries
    // over into the next ramp.
    if (rampSamples > 0 && stepsLeft == 0)
        current = target;

    if (n > rampSamples)
        pyx::vec::fill (destination + rampSamples, target, n - rampSamples);
}

float BlockRamp::next() noexcept
{
    if (stepsLeft <= 0)
        return target;

    --stepsLeft;
    current = stepsLeft == 0 ? target : current + step;
    return current;
}
