#pragma once

// The share of a velocity-scaled value that a note of velocity 0..1 takes for
// a sensitivity w of -1..1: w of it at full velocity for a positive w, -w of
// it at zero velocity for a negative one.
inline float velocityAmount (float w, float velocity) noexcept
{
    return w >= 0.0f ? w * velocity : -w * (1.0f - velocity);
}
