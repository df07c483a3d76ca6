/*
 * Sends each channel through its own chain of six all-pass stages, blends the two results by the
 * width and then drives the pair through a diode clipper. processBlock hands the ramps their new
 * targets, then for each sample refreshes delays and gains, runs the chains and calls
 * processDrive. The members starting with "last" hold the values the stages and clipper were last
 * set from, so setup work is repeated only when a value differs. prepareToPlay has to come first,
 * because the sample rate starts at 0 and the gain formula divides by it.
 */
#include "effects/modules/reverb/LumivexAudioProcessor.h"

#include "engine/modulation/ParameterModulation.h"

#include <cmath>

namespace
{
using Bases = std::array<float, LumivexAudioProcessor::stagesPerChannel>;
// Delays in samples at 44.1 kHz and size 1, left chain first. The rows differ slightly, so the
// same input on both sides gives different echoes left and right.
constexpr std::array<Bases, 2> stageBases { { { 158, 210, 410, 561, 1087, 117 }, { 164, 225, 421, 556, 1071, 102 } } };
} // namespace

LumivexAudioProcessor::LumivexAudioProcessor (FxModule::ParameterBlock& slotParameters)
    : ControlledModule (slotParameters, EffectGainStage::Glide::tenthOfASecondFromSilence)
{
    size = addOwnParameter (new FloatParameter ("size", "Size", "x", 0.01f, 2.0f, 1.16f));
    diffusion = addOwnParameter (new FloatParameter ("diffusion", "Diffusion", {}, 0.0f, 0.99f, 0.5f));
    drive = addOwnParameter (new FloatParameter ("drive", "Drive", "dB", 0.0f, 40.0f, 0.0f));
    // The text agrees with processDrive, which leaves the signal alone while the drive's ramp
    // stands at 0.
    drive->valueTexts[0] = "Off";
    tone = addOwnParameter (new FloatParameter ("highpass", "Filter", "%", 0.0f, 100.0f, 50.0f));
    width = addOwnParameter (new FloatParameter ("width", "Width", "%", 0.0f, 100.0f, 86.0f));

    setUpControls ({ { 1, size, "Size", Start::toListeners },
                     { 2, diffusion, "Diffusion", Start::toListeners },
                     { 3, drive, "Drive", Start::toListeners },
                     { 4, tone, "HighPass", Start::toListeners },
                     { 5, width, "Width", Start::keepsValue } });
    startMixAt (0.5f);
    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);

    clipper.setParameters (0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    clipper.setMix (0.0f);
}

void LumivexAudioProcessor::updateSizeDelays (float newSize, bool force) noexcept
{
    if (newSize == lastSize && ! force)
        return;

    lastSize = newSize;
    const auto ratio = sampleRate / 44100.0;
    // Rounds to whole samples: base 158 at size 1.16 is 183.28, which becomes 183 at 44.1 kHz and
    // 199 at 48 kHz.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < (size_t) stagesPerChannel; ++i)
            stages[c][i].setDelay ((int) std::nearbyint ((double) (stageBases[c][i] * newSize) * ratio));
}

void LumivexAudioProcessor::updateDiffusionGains (float newDiffusion, bool force) noexcept
{
    if (newDiffusion == lastDiffusion && ! force)
        return;

    lastDiffusion = newDiffusion;
    // The power term takes slightly more from longer stages: 2174 samples at 44.1 kHz scale the
    // diffusion by about 0.998.
    for (auto& chain : stages)
        for (auto& stage : chain)
            stage.gain = juce::jlimit (0.0f, 1.0f, newDiffusion * std::pow (10.0f, -0.02f * (float) stage.delaySamples / (float) sampleRate));
}

void LumivexAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    gainStage.prepareToPlay (newSampleRate, maximumBlockSize);

    if (newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        // A fifth of a second leaves ample room: the longest delay, 1087 at size 2, needs 2174 of
        // 8820 samples at 44.1 kHz.
        for (auto& chain : stages)
            for (auto& stage : chain)
                stage.setSize ((int) (0.2 * sampleRate));
        // Forced, because the remembered diffusion and size are unchanged and both calls would
        // otherwise return without adapting to the new rate.
        updateDiffusionGains (lastDiffusion, true);
        updateSizeDelays (lastSize, true);
        clipper.setSampleRate (sampleRate);
        clipper.reset();
    }

    const auto rampLength = juce::roundToInt (0.1 * sampleRate);
    sizeRamp.set (control (1).getValue(), rampLength);
    diffusionRamp.set (control (2).getValue(), rampLength);
    driveRamp.set (control (3).getValue(), rampLength);
    toneRamp.set (control (4).getValue(), rampLength);
    widthRamp.set (control (5).getValue(), rampLength);
}

// A prepare at an unchanged rate keeps the diffusers' rings and the drive stage.
void LumivexAudioProcessor::clearSignalState() noexcept
{
    for (auto& chain : stages)
        for (auto& stage : chain)
            stage.clear();

    clipper.reset();
}

void LumivexAudioProcessor::processDrive (float& left, float& right, int i, bool driveModulated, bool toneModulated) noexcept
{
    // Both ramps advance before the early return, so the tone keeps gliding in step with the block
    // while the drive is off.
    auto amount = driveRamp.next();
    auto toneAmount = toneRamp.next();
    // Tests the drive before modulation is added, so modulation alone can't switch the clipper on
    // from a setting of 0.
    if (amount <= 0.0f)
        return;

    if (driveModulated)
        amount = juce::jlimit (0.0f, 1.0f, amount + pyx::modulation::modulationAt (control (3), i));
    if (toneModulated)
        toneAmount = juce::jlimit (0.0f, 1.0f, toneAmount + pyx::modulation::modulationAt (control (4), i));

    // Turns decibels into a linear factor: 20 dB gives 10, 0 dB gives 1.
    const auto gain = std::pow (10.0f, 0.05f * drive->normalisedToReal (amount));
    // While either ramp moves this runs per sample; once both rest without modulation it is
    // skipped. The initial -1 can't equal a real gain, so the first driven sample always sets the
    // clipper up and raises its mix from 0.
    if (gain != lastDriveGain || toneAmount != lastTone)
    {
        lastDriveGain = gain;
        lastTone = toneAmount;
        clipper.setParameters (gain, 0.0f, 0.0f, 0.0f, toneAmount, 1.0f);
        clipper.setMix (1.0f);
    }

    clipper.processStereo (&left, &right, 1);
}

void LumivexAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();
    sizeRamp.set (control (1).getValue());
    diffusionRamp.set (control (2).getValue());
    driveRamp.set (control (3).getValue());
    toneRamp.set (control (4).getValue());
    widthRamp.set (control (5).getValue());

    const auto controlAt = [this, numSamples] (BlockRamp& ramp, int number, int i, bool modulated)
    {
        // The ramp steps exactly once per call, so each control must be read once per sample. The
        // limit matters when modulation overshoots: 0.9 plus 0.3 becomes 1.
        const auto v = ramp.next();
        return modulated ? juce::jlimit (0.0f, 1.0f, v + pyx::modulation::modulationAt (control (number), i)) : v;
    };
    const auto sizeModulated = holdsModulation (1, numSamples);
    const auto diffusionModulated = holdsModulation (2, numSamples);
    const auto widthModulated = holdsModulation (5, numSamples);
    const auto driveModulated = holdsModulation (3, numSamples);
    const auto toneModulated = holdsModulation (4, numSamples);

    auto& wet = gainStage.processInput (buffer);
    auto* left = wet.getWritePointer (0);
    auto* right = wet.getWritePointer (1);

    for (int i = 0; i < numSamples; ++i)
    {
        updateSizeDelays (size->normalisedToReal (controlAt (sizeRamp, 1, i, sizeModulated)), false);
        updateDiffusionGains (diffusion->normalisedToReal (controlAt (diffusionRamp, 2, i, diffusionModulated)), false);
        const auto w = controlAt (widthRamp, 5, i, widthModulated);

        auto l = left[i], r = right[i];
        for (auto& stage : stages[0])
            l = stage.processSample (l);
        for (auto& stage : stages[1])
            r = stage.processSample (r);

        // The two weights add up to 1. Width 1 keeps the chains apart, width 0 puts their average
        // on both sides, and 0.86 gives 0.93 and 0.07.
        const auto own = 0.5f + 0.5f * w, other = 0.5f - 0.5f * w;
        left[i] = own * l + other * r;
        right[i] = own * r + other * l;
        processDrive (left[i], right[i], i, driveModulated, toneModulated);
    }

    gainStage.processOutput (buffer);
}
