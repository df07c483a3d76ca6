/*
 * Splits a stereo block into three bands, runs each through its own limiter or compressor and
 * gain, and sums them before blending with the dry signal. The input buffer itself stays the dry
 * path, while the bands live in separate buffers that are changed in place, which is why metering
 * before and after the dynamics can read the same memory. Control values are read afresh for each
 * block, ahead of the audio. The mode given at construction decides which list of processors
 * exists, and later code indexes that list by band.
 */
#include "effects/rack/dynamics/MultibandDynamics.h"

#include "core/dsp/VectorOps.h"
#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectGainStage.h"
#include "engine/modulation/ParameterModulation.h"

#include <algorithm>

namespace
{
constexpr float lowCrossover = 200.0f, highCrossover = 4000.0f;

// A gain without a ramp on n samples of each channel: per sample g plus the
// parameter's modulation (never below 0) while it is modulated; otherwise 1
// leaves the samples, 0 clears them and any other gain scales them.
void processGain (float* const* channels, int numChannels, float g, const FloatParameterMod& parameter, int n) noexcept
{
    // Modulation is added to the linear gain, not to decibels: a gain of 0.5 with modulation -0.7
    // would be -0.2 and is held at 0, so the polarity never flips.
    if (pyx::modulation::holdsModulationOver (parameter, 0, n))
    {
        const auto* modulation = parameter.modulationBuffer.getReadPointer (0);

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                channels[c][i] *= std::max (g + modulation[i], 0.0f);
    }
    else if (g == 0.0f)
    {
        // A zero gain counts as silence only when unmodulated; with modulation the branch above
        // can still raise it.
        for (int c = 0; c < numChannels; ++c)
            pyx::vec::clear (channels[c], n);
    }
    else if (g != 1.0f)
    {
        for (int c = 0; c < numChannels; ++c)
            pyx::vec::scale (channels[c], g, n);
    }
}

void processGain (juce::AudioBuffer<float>& buffer, float g, const FloatParameterMod& parameter) noexcept
{
    // At most two channels are touched; further ones pass through this gain unchanged.
    processGain (buffer.getArrayOfWritePointers(), std::min (2, buffer.getNumChannels()), g, parameter,
                 buffer.getNumSamples());
}
} // namespace

MultibandDynamics::MultibandDynamics (FxModule::ParameterBlock& slotParameters, int modeToUse)
    : EffectModule (slotParameters), mode (modeToUse)
{
    // Control b holds band b's gain and control 3 + b its threshold. processSettings and
    // processBand read by the same indices, so the layout must change in all of these places
    // together.
    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        const auto number = juce::String (b + 1);
        bandGains[b] = addOwnParameter (new FloatParameter ("gain_" + number, "Gain " + number, "dB", -60.0f, 10.0f, 0.0f));
        parameters.ctrl[b]->setValue (bandGains[b]->getDefaultValue());
        bandThresholds[b] = addOwnParameter (new FloatParameter ("threshold_" + number, "Threshold " + number, "dB",
                                                                 -40.0f, 0.0f, 0.0f));
        parameters.ctrl[3 + b]->setValue (bandThresholds[b]->getDefaultValue());

        // The owned array deletes its processors with the module. Only one list gets filled, so
        // loops over the other do nothing, but indexing it would be invalid.
        if (mode == limiterMode)
            limiters.add (new LookAheadLimiter())->setLookAhead (0.0f);
        else
            compressors.add (new BandCompressor());
    }

    ratio = addOwnParameter (new FloatParameter ("multiband_ratio", "Multiband Ratio", {}, 1.0f, 20.0f, 4.0f));
    parameters.ctrl[6]->setValue (ratio->getDefaultValue());
    rate = addOwnParameter (new FloatParameter ("multiband_rate", "Multiband Rate", {}, 0.0f, 100.0f, 30.0f));
    parameters.ctrl[7]->setValue (rate->getDefaultValue());

    setFxControlName (*parameters.ctrl[6], "Multiband Ratio");
    setFxControlName (*parameters.ctrl[7], "Multiband Rate");

    for (size_t b = 0; b < (size_t) numBands; ++b)
        setFxControlName (*parameters.ctrl[b], "Gain " + juce::String (b + 1));

    for (size_t b = 0; b < (size_t) numBands; ++b)
        setFxControlName (*parameters.ctrl[3 + b], "Threshold " + juce::String (b + 1));

    startMixAt (1.0f);
}

void MultibandDynamics::ensureBandBuffers (int numSamples)
{
    // The left buffer's width stands for all three, which are resized together. They only grow, so
    // they may be longer than the current block, and loops have to run to the block's own sample
    // count.
    if (leftBands.getNumSamples() >= numSamples)
        return;

    leftBands.setSize (numBands, numSamples);
    rightBands.setSize (numBands, numSamples);
    bandSum.setSize (2, numSamples);
}

void MultibandDynamics::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;

    for (auto* meters : { &bandInputMeters, &bandOutputMeters })
    {
        for (auto& meter : *meters)
        {
            meter.sampleRate = (float) sampleRate;
            meter.prepare (maximumBlockSize);
            meter.buffer.clear();
        }
    }

    for (auto* compressor : compressors)
    {
        // The ratio set here is only a starting value; processSettings overwrites it before any
        // audio is compressed.
        compressor->setSampleRate (sampleRate);
        compressor->setRatio (5.0f);
    }

    // This hands over the new rate and enables the limiters; the prepare() further down then
    // derives coefficients from that rate and clears their state, so the order of the two matters.
    for (auto* limiter : limiters)
        limiter->prepareToPlay (sampleRate);

    ensureBandBuffers (maximumBlockSize);

    for (size_t channel = 0; channel < 2; ++channel)
    {
        // Crossovers 0 to 2 belong to the left channel and 3 to 5 to the right, so processSplit
        // pairs index n with n + 3. The coefficients themselves are computed at the next split.
        crossovers[channel * 3].setCutoff (highCrossover, sampleRate);
        crossovers[channel * 3 + 1].setCutoff (lowCrossover, sampleRate);
        crossovers[channel * 3 + 2].setCutoff (lowCrossover, sampleRate);
    }

    for (auto& line : dryDelays)
        line.prepare (sampleRate);

    for (auto* limiter : limiters)
        limiter->prepare();

    for (auto& crossover : crossovers)
        crossover.reset();
}

// A prepare starts the limiters and crossovers over; the compressors keep their followers.
void MultibandDynamics::clearSignalState() noexcept
{
    for (auto* compressor : compressors)
        compressor->reset();
}

void MultibandDynamics::releaseResources()
{
    for (auto& crossover : crossovers)
        crossover.reset();

    for (auto* compressor : compressors)
        compressor->reset();

    // prepare() clears envelopes and delay rings but leaves the limiters enabled.
    for (auto* limiter : limiters)
        limiter->prepare();

    for (auto* meters : { &bandInputMeters, &bandOutputMeters })
        for (auto& meter : *meters)
            meter.buffer.clear();
}

// The band settings follow the Ctrl parameters' own values; their modulation
// does not reach the dynamics.
void MultibandDynamics::processSettings() noexcept
{
    const auto bandRatio = ratio->normalisedToReal (parameters.ctrl[6]->getValue());
    // The raw control value drives the times directly: q = 0.3 gives an attack of 9.07 ms, a
    // release of 1270 ms and a limiter release of 185 ms. The offsets keep the times above zero at
    // q = 0.
    const auto q = parameters.ctrl[7]->getValue();
    const auto attackMs = 29.9f * q + 0.1f;
    const auto releaseMs = 3900.0f * q + 100.0f;
    const auto limiterReleaseMs = 450.0f * q + 50.0f;

    for (int b = 0; b < numBands; ++b)
    {
        const auto threshold = bandThresholds[(size_t) b]->normalisedToReal (parameters.ctrl[3 + (size_t) b]->getValue());

        if (mode == limiterMode)
        {
            auto& limiter = *limiters[b];
            limiter.setThreshold (threshold);
            limiter.softClip = true;
            // With no look-ahead, the dry delay that processBlock reads from the limiter is 0 as
            // well.
            limiter.setLookAhead (0.0f);
            limiter.setRelease (limiterReleaseMs);
        }
        else
        {
            auto& compressor = *compressors[b];
            compressor.setThreshold (threshold);
            compressor.setRatio (bandRatio);
            compressor.setAttack (attackMs);
            compressor.setRelease (releaseMs);
        }
    }
}

// Both channels in one pass, so that the six filters' recurrences overlap:
// the 4 kHz split gives the lows and band 3, the 200 Hz split cuts the lows
// into bands 1 and 2, and band 3 takes the 200 Hz all-pass that the lows went
// through. Each split runs its left and right crossover side by side in
// StereoLanes, on copies of their states, which stay in registers because
// the band buffers cannot alias them.
void MultibandDynamics::processSplit (const juce::AudioBuffer<float>& buffer) noexcept
{
    for (auto& crossover : crossovers)
        crossover.processCoefficients();

    // The pairs copy coefficients as well as states, so they must be built after
    // processCoefficients.
    CrossoverFilter::StereoPair high (crossovers[0], crossovers[3]), low (crossovers[1], crossovers[4]),
        allPass (crossovers[2], crossovers[5]);
    const auto* inL = buffer.getReadPointer (0);
    const auto* inR = buffer.getReadPointer (1);
    auto* const* bandsL = leftBands.getArrayOfWritePointers();
    auto* const* bandsR = rightBands.getArrayOfWritePointers();

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        StereoLanes lows, upper, band1, band2;
        high.split (StereoLanes (inL[i], inR[i]), lows, upper);
        low.split (lows, band1, band2);
        // Without this all-pass, band 3 would miss the phase shift the 200 Hz split gives the
        // lows, and the sum would no longer have a flat response around that crossover.
        const auto band3 = allPass.allPass (upper);

        bandsL[0][i] = band1.left();
        bandsR[0][i] = band1.right();
        bandsL[1][i] = band2.left();
        bandsR[1][i] = band2.right();
        bandsL[2][i] = band3.left();
        bandsR[2][i] = band3.right();
    }

    // The lanes hold copies, so skipping this would restart each block from stale filter states
    // and break continuity at block edges.
    for (const auto* pair : { &high, &low, &allPass })
        pair->save();
}

// Each band's meter measures the louder channel of every sample.
void MultibandDynamics::processBandMeters (std::array<LevelMeterSource, numBands>& meters, int numSamples) noexcept
{
    for (int b = 0; b < numBands; ++b)
    {
        auto& meter = meters[(size_t) b];
        meter.prepare (numSamples);
        // The meter's second buffer serves as scratch space for the rectified peaks: left -0.5 and
        // right 0.3 give 0.5.
        auto* peaks = meter.secondBuffer.getWritePointer (0);
        const auto* left = leftBands.getReadPointer (b);
        const auto* right = rightBands.getReadPointer (b);

        for (int i = 0; i < numSamples; ++i)
            peaks[i] = std::max (std::abs (left[i]), std::abs (right[i]));

        meter.blockLength = numSamples;
        meter.collect (peaks, numSamples);
        meter.measureBlock();
    }
}

// Runs the band's dynamics in place, applies its gain and adds the result to the sum. The band
// buffers keep the gained signal, so the output meters include the band gain.
void MultibandDynamics::processBand (int band, int numSamples) noexcept
{
    auto* left = leftBands.getWritePointer (band);
    auto* right = rightBands.getWritePointer (band);

    if (mode == limiterMode)
        limiters[band]->process (left, right, numSamples);
    else
        compressors[band]->process (left, right, numSamples);

    auto& gainControl = *parameters.ctrl[(size_t) band];
    const auto decibels = bandGains[(size_t) band]->normalisedToReal (gainControl.getValue());
    // The lowest setting mutes the band entirely instead of leaving the 0.001 that -60 dB would
    // give; -6 dB gives about 0.501 and +10 dB about 3.16.
    const auto gain = decibels <= bandGains[(size_t) band]->getMinimum() ? 0.0f : std::pow (10.0f, decibels / 20.0f);
    float* channels[] = { left, right };
    processGain (channels, 2, gain, gainControl, numSamples);

    for (int c = 0; c < 2; ++c)
    {
        // Band 0 overwrites the sum and the others add to it, so it has to be processed first.
        if (band == 0)
            pyx::vec::copy (bandSum.getWritePointer (c), channels[c], numSamples);
        else
            pyx::vec::add (bandSum.getWritePointer (c), channels[c], numSamples);
    }
}

// main = dry * (1 - w) + bands * w, each factor limited to 0 .. 1 sample by
// sample while Dry/Wet is modulated.
void MultibandDynamics::processMix (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto channels = std::min (2, buffer.getNumChannels());
    const auto& dryWet = *parameters.dryWet;
    const auto w = dryWet.getValue();

    for (int c = 0; c < channels; ++c)
    {
        auto* dry = buffer.getWritePointer (c);
        // The sum is scaled in place and is used up by the mix; the next block builds it anew.
        auto* wet = bandSum.getWritePointer (c);

        if (pyx::modulation::holdsModulationOver (dryWet, 0, numSamples))
        {
            const auto* modulation = dryWet.modulationBuffer.getReadPointer (0);

            for (int i = 0; i < numSamples; ++i)
            {
                // With w = 0.25 and modulation 0.5 the factors are 0.25 dry and 0.75 wet. With w =
                // 0.5 and modulation 0.7 they would be -0.2 and 1.2, and are limited to 0 and 1.
                dry[i] *= juce::jlimit (0.0f, 1.0f, 1.0f - w - modulation[i]);
                wet[i] *= juce::jlimit (0.0f, 1.0f, w + modulation[i]);
            }
        }
        else
        {
            pyx::vec::scale (dry, 1.0f - w, numSamples);
            pyx::vec::scale (wet, w, numSamples);
        }

        pyx::vec::add (dry, wet, numSamples);
    }
}

void MultibandDynamics::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();

    // The split reads two channels, so a narrower buffer is left untouched, gains included.
    if (buffer.getNumChannels() < 2)
        return;

    ensureBandBuffers (numSamples);
    bandSum.clear();
    processSettings();

    // Limiter 0 can speak for all bands because processSettings has just given each the same
    // look-ahead.
    if (mode == limiterMode)
        for (auto& line : dryDelays)
            line.setDelay (limiters[0]->getLookAheadSamples());

    // Applied to the buffer itself, so the dry path and the bands both carry the input gain.
    processGain (buffer, EffectGainStage::gainOf (parameters.inputGain->getRealValue()), *parameters.inputGain);

    processSplit (buffer);

    // This has to precede processBand, which overwrites the band buffers with the processed
    // signal.
    processBandMeters (bandInputMeters, numSamples);

    for (int b = 0; b < numBands; ++b)
        processBand (b, numSamples);

    processBandMeters (bandOutputMeters, numSamples);

    // The dry signal is delayed only after the split has read the buffer; earlier, the bands would
    // be delayed too.
    if (mode == limiterMode)
        for (int c = 0; c < 2; ++c)
            dryDelays[(size_t) c].process (buffer.getWritePointer (c), numSamples);

    processMix (buffer);
    processGain (buffer, EffectGainStage::gainOf (parameters.outputGain->getRealValue()), *parameters.outputGain);
}
