/*
 * Retargets and reads a linear ramp. Both set() forms go through startTowards(), which fixes the
 * step and the sample count that the reading methods then use up.
 */
#include "core/dsp/BlockRamp.h"

#include "core/dsp/VectorOps.h"

void BlockRamp::set (float value, int32_t rampLength) noexcept
{
    // Without this return, repeating the same target every block would restart the ramp at full
    // length each time.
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

void BlockRamp::jumpTo (float value) noexcept
{
    current = target = value;
    remaining = 0;
}

void BlockRamp::startTowards (float value) noexcept
{
    target = value;

    if (length > 0)
    {
        remaining = length;
        // From 0 to 1 over 4 samples the step is 0.25; heading back to 0 from 0.5 makes it -0.125.
        step = (target - current) / (float) length;
    }
    else
    {
        current = target;
        remaining = 0;
        step = 0.0f;
    }
}

void BlockRamp::render (float* destination, int32_t n) noexcept
{
    const auto rampSamples = run (n, [destination] (int32_t i, float value) { destination[i] = value; });

    if (n > rampSamples)
        pyx::vec::fill (destination + rampSamples, target, n - rampSamples);
}

void BlockRamp::renderKeepingSteps (float* destination, int32_t n) noexcept
{
    auto write = [destination] (int32_t i, float value) { destination[i] = value; };
    const auto rampSamples = takeSteps (n, write);

    if (n > rampSamples)
        pyx::vec::fill (destination + rampSamples, target, n - rampSamples);
}

float BlockRamp::advance() noexcept
{
    if (remaining <= 0)
        return target;

    --remaining;
    current += step;
    return current;
}

float BlockRamp::next() noexcept
{
    advance();

    // Replaces the summed steps, with their rounding, by the exact target.
    if (remaining == 0)
        current = target;

    return current;
}
