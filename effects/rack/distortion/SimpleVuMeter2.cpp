/*
 * Follows the peak level of a signal sample by sample and passes it to a reader through atomics.
 * The processing side runs the follower and now and then stores its envelope; updateReadouts later
 * turns the last stored value into decibels.
 */
#include "effects/rack/distortion/SimpleVuMeter2.h"

#include <juce_core/juce_core.h>

#include <cmath>

void SimpleVuMeter2::prepare (double newSampleRate)
{
    AbstractVuMeterDSP::prepare (newSampleRate);
    follower.attack = 0.0f;
    // The factor kept per sample while falling: about 0.9935 at 48 kHz.
    follower.release = (float) std::exp (-juce::MathConstants<double>::twoPi * 50.0 / newSampleRate);
    prepared = true;
}

void SimpleVuMeter2::reset()
{
    follower.envelope = 0.0f;
    counter = 0;
    levelDb = -200.0f;
    publishedEnvelope = 0.0f;
}

void SimpleVuMeter2::updateReadouts()
{
    const auto envelope = publishedEnvelope.load();
    // The floor keeps log10 away from 0, where it is minus infinity. An envelope of 0.5 reads
    // about -6 dB.
    levelDb = envelope < 1.0e-20f ? -200.0f : 20.0f * std::log10 (envelope);
}

void SimpleVuMeter2::processSample (float x) noexcept
{
    if (! prepared)
        return;

    const auto magnitude = std::abs (x);

    if (magnitude > 1.0f)
        over.store (true, std::memory_order_relaxed);

    follower.process (magnitude);

    if (counter++ >= publishInterval)
    {
        publishedEnvelope.store (follower.envelope, std::memory_order_relaxed);
        counter = 0;
    }
}

void SimpleVuMeter2::process (const float* samples, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        processSample (samples[i]);
}
