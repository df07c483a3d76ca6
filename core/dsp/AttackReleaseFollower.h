#pragma once

// A one-pole envelope follower with one coefficient for rising and one for
// falling: each step moves the envelope towards the input, weighting the old
// envelope by the attack coefficient while the input lies above it and by the
// release coefficient otherwise. An attack of 0 jumps to every new peak. The
// level meter of the distortion module and the tape, compressor and limiter
// kinds each keep their own; audio thread only.
struct AttackReleaseFollower
{
    float process (float input) noexcept
    {
        const auto coefficient = input > envelope ? attack : release;
        envelope = envelope * coefficient + (1.0f - coefficient) * input;
        return envelope;
    }

    float attack = 0.0f;
    float release = 0.0f;
    float envelope = 0.0f;
};
