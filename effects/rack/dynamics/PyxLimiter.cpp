/*
 * Limits a gained copy of the input while the slot's buffer keeps the dry signal, and leaves the
 * return to that buffer to the gain stage. Settings are taken once per block, or before every
 * single sample while one of the first three controls is modulated. Both routes use the same
 * limiter state, so switching between them does not restart it.
 */
#include "effects/rack/dynamics/PyxLimiter.h"

#include "effects/rack/EffectFactory.h"
#include "engine/modulation/ParameterModulation.h"

PyxLimiter::PyxLimiter (FxModule::ParameterBlock& slotParameters)
    : EffectModule (slotParameters),
      threshold (addOwnParameter (new FloatParameter ("thresh", "Threshold", "dB", -60.0f, 0.0f, -2.0f))),
      release (addOwnParameter (new FloatParameter ("release", "Release", "ms", 50.0f, 500.0f, 300.0f))),
      lookAhead (addOwnParameter (new FloatParameter ("lookahead", "Look Ahead", "ms", 0.0f, 10.0f, 2.5f))),
      softClip (addOwnParameter (new BoolParameter ("soft_clip", "Soft Clip", false)))
{
    // The order of both arrays is the control order: processSettings and processBlock fetch values
    // by index, so a reordering must be made there too.
    const PluginParameter* own[] = { threshold, release, lookAhead, softClip };
    const char* const labels[] = { "Threshold", "Release", "Look Ahead", "Soft Clip" };

    for (size_t n = 0; n < 4; ++n)
        parameters.ctrl[n]->setValue (own[n]->getDefaultValue());

    for (size_t n = 0; n < parameters.ctrl.size(); ++n)
        setFxControlName (*parameters.ctrl[n], n < 4 ? labels[n] : "-");

    startMixAt (0.5f);
    limiter.setLookAhead (0.0f);
}

void PyxLimiter::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Only stores the rate, marks the coefficients stale and enables the limiter; envelopes and
    // delayed audio stay as they were.
    limiter.prepareToPlay (sampleRate);

    for (auto& meter : inputMeters)
    {
        meter.sampleRate = (float) sampleRate;
        meter.prepare (maximumBlockSize);
        meter.buffer.clear();
    }

    gainStage.prepareToPlay (sampleRate, maximumBlockSize);

    // Unlike the limiter, these lines are emptied, and they fall back to their initial delay until
    // the next block sets it.
    for (auto& line : dryDelays)
        line.prepare (sampleRate);
}

// A prepare keeps the limiter's followers and smoother.
void PyxLimiter::clearSignalState() noexcept
{
    limiter.prepare();
}

void PyxLimiter::releaseResources()
{
    limiter.prepare();
}

void PyxLimiter::processSettings (int index) noexcept
{
    // The index is the sample's position in the block, so modulation is read for exactly the
    // sample about to be limited. Unchanged values leave the coefficients alone, which spares a
    // recomputation per sample.
    limiter.setThreshold (threshold->normalisedToReal (pyx::modulation::modulatedNormalised (*parameters.ctrl[0], index)));
    limiter.setRelease (release->normalisedToReal (pyx::modulation::modulatedNormalised (*parameters.ctrl[1], index)));
    limiter.setLookAhead (0.0f);
}

void PyxLimiter::processMeters (const float* left, const float* right, int numSamples) noexcept
{
    const float* channels[] = { left, right };

    for (size_t c = 0; c < 2; ++c)
    {
        auto& meter = inputMeters[c];
        meter.blockLength = numSamples;
        meter.collect (channels[c], numSamples);
        meter.measureBlock();
    }
}

void PyxLimiter::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();

    for (auto& meter : inputMeters)
        meter.prepare (numSamples);

    // The gained input goes to the limiter; the buffer keeps it as the dry
    // signal, delayed to match the limiter's look-ahead.
    auto& limited = gainStage.processInput (buffer);
    const auto delay = limiter.getLookAheadSamples();

    for (int c = 0; c < juce::jmin (2, buffer.getNumChannels()); ++c)
    {
        dryDelays[(size_t) c].setDelay (delay);
        dryDelays[(size_t) c].process (buffer.getWritePointer (c), numSamples);
    }

    // The control is continuous, so its upper half, 0.5 included, counts as on.
    limiter.softClip = parameters.ctrl[3]->getValue() >= 0.5f;
    auto* left = limited.getWritePointer (0);
    auto* right = limited.getWritePointer (1);

    const auto perSample = pyx::modulation::holdsModulation (*parameters.ctrl[0])
                        || pyx::modulation::holdsModulation (*parameters.ctrl[1])
                        || pyx::modulation::holdsModulation (*parameters.ctrl[2]);

    if (perSample)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            processSettings (i);
            // The limiter works in place on these samples, so they must be metered first to show
            // the level before reduction.
            processMeters (left + i, right + i, 1);
            limiter.process (left + i, right + i, 1);
        }
    }
    else
    {
        processSettings (0);
        processMeters (left, right, numSamples);
        limiter.process (left, right, numSamples);
    }

    // Must come last, once the limited signal and the delayed dry signal are both complete for the
    // block.
    gainStage.processOutput (buffer);
}
