/*
 * Runs a stereo delay with its filters inside the feedback loop, in three variants chosen at
 * compile time. At the start of a block the controls become ramp targets; each sample then sets
 * the delay lengths, updates the filter coefficients, reads and filters both lines, writes input
 * plus feedback and mixes the sides. Lines, ramps and filters carry their state from block to
 * block, so prepareToPlay must come before the first one.
 */
#include "effects/modules/delay/Pyxv2delayAudioProcessor.h"

#include "core/plugin/PlayHeadPosition.h"
#include "engine/modulation/ParameterModulation.h"

#include <cmath>

namespace
{
const char* const divisionNames[] = { "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "1/2", "1 Bar" };

float cutoffModulation (const FloatParameterMod& control, int index)
{
    return 20.0f + 19980.0f * juce::jlimit (0.0f, 1.0f, pyx::modulation::modulationAt (control, index));
}
} // namespace

template <DelayProcessorType type>
Pyxv2delayAudioProcessor<type>::Pyxv2delayAudioProcessor (FxModule::ParameterBlock& slotParameters)
    : ControlledModule (slotParameters, EffectGainStage::Glide::tenthOfASecondFromSilence)
{
    delayTime = addOwnParameter (new FloatParameter ("delay_ms", "Delay Time (ms)", "ms", 1.0f, 3500.0f, 250.0f));
    subDivision = addOwnParameter (new IntParameter ("delay_sub_division", "Delay Sub Division", 0, 7, 1, 1, {}));
    for (int i = 0; i < 8; ++i)
        subDivision->valueTexts[i] = divisionNames[i];
    syncOn = addOwnParameter (new BoolParameter ("sync_on", "Sync On", true));
    feedback = addOwnParameter (new FloatParameter ("delay_feeback", "Delay Feedback", "%", 0.0f, 100.0f, 50.0f));
    offset = addOwnParameter (new FloatParameter ("delay_offset", "Delay Offset", "%", 0.0f, 100.0f, 50.0f));
    highPass = addOwnParameter (new FloatParameter ("delay_high_pass", "Delay High Pass Cutoff", "Hz", 20.0f, 20000.0f, 20.0f));
    highPass->setSkewForCentre (500.0f);
    lowPass = addOwnParameter (new FloatParameter ("delay_low_pass", "Delay Low Pass Cutoff", "Hz", 20.0f, 20000.0f, 20000.0f));
    lowPass->setSkewForCentre (1000.0f);
    spread = addOwnParameter (new FloatParameter ("delay_spread", "Delay Spread", "%", 0.0f, 100.0f, 100.0f));

    const auto dual = type == DelayProcessorType::dualDelay;
    setUpControls ({ { 1, delayTime, dual ? "Delay Time Left" : "Delay Time Ms" },
                     { 2, subDivision, dual ? "Delay Time Right" : "Delay Sub Division" },
                     { 3, syncOn, "Delay Sync On" },
                     { 4, feedback, "Delay Feedback" },
                     { 5, offset, "Delay Offset" },
                     { 6, highPass, "Delay High Pass" },
                     { 7, lowPass, "Delay Low Pass" },
                     { 8, spread, "Delay Spread" } });
    startMixAt (0.5f);
    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);
}

// Gives one side's time in ms, before the offset. With sync off, Dual Delay's right side reads
// Ctrl 2 through the range of delayTime, although that control is set up with the division
// parameter; in the other variants both sides get the same time.
template <DelayProcessorType type>
float Pyxv2delayAudioProcessor<type>::timeOfSide (int side, double bpm) const noexcept
{
    const auto timeControl = type == DelayProcessorType::dualDelay && side == 1 ? 2 : 1;

    if (! control (3).isOn())
        return realValueOf (timeControl, *delayTime);

    const auto divisionControl = type == DelayProcessorType::dualDelay ? timeControl : 2;
    const auto index = juce::jlimit (0, 7, juce::roundToInt (subDivision->normalisedToReal (control (divisionControl).getValue())));
    // 60 / bpm is a quarter note in seconds and 0.25 turns sixteenths into quarters: four
    // sixteenths at 120 bpm are 500 ms. Tempos under 30 count as 30, which also keeps a tempo of
    // zero from dividing.
    return 1000.0f * (float) (60.0 / juce::jmax (bpm, 30.0) * sixteenths[(size_t) index] * 0.25);
}

// Dual Delay bends the feedback by the side's time so that both sides die away at about the same
// pace. At 500 ms the exponent is 1 and 0.5 stays 0.5; at 1000 ms it becomes 0.25, the same as two
// repeats at 500 ms.
template <DelayProcessorType type>
float Pyxv2delayAudioProcessor<type>::feedbackOfSide (float timeMs) const noexcept
{
    const auto x = control (4).getValue();
    return type == DelayProcessorType::dualDelay ? std::pow (x, 2.0f * timeMs / 1000.0f) : x;
}

//==============================================================================
template <DelayProcessorType type>
void Pyxv2delayAudioProcessor<type>::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);

    const auto rampLength = (int) (0.1 * sampleRate);
    for (auto* ramp : { &delayRamps[0], &delayRamps[1], &feedbackRamps[0], &feedbackRamps[1], &highPassRamp, &lowPassRamp, &spreadRamp })
    {
        ramp->length = rampLength;
        ramp->jumpTo (ramp->target);
    }

    for (auto& line : lines)
        line.prepare ((int) (4.0 * sampleRate), (int) (0.2 * sampleRate));

    // processCutoff designs only while a cutoff glides or is modulated, and the ramps have just
    // jumped to their targets, so without this step settled filters would keep coefficients made
    // for an earlier sample rate.
    const auto high = GuardedBiquad::butterworthHighPass (highPassRamp.target, sampleRate), low = GuardedBiquad::butterworthLowPass (lowPassRamp.target, sampleRate);
    for (size_t side = 0; side < 2; ++side)
    {
        highPasses[side].setCoefficients (high);
        lowPasses[side].setCoefficients (low);
    }
}

// A prepare clears the lines; the loop filters keep their states.
template <DelayProcessorType type>
void Pyxv2delayAudioProcessor<type>::clearSignalState() noexcept
{
    for (auto* filters : { &highPasses, &lowPasses })
        for (auto& filter : *filters)
            filter.reset();
}

template <DelayProcessorType type>
void Pyxv2delayAudioProcessor<type>::processFilters (bool highPassModulated, bool lowPassModulated, int i) noexcept
{
    processCutoff (highPassRamp, highPassModulated ? &control (6) : nullptr, GuardedBiquad::butterworthHighPass, highPasses, i);
    processCutoff (lowPassRamp, lowPassModulated ? &control (7) : nullptr, GuardedBiquad::butterworthLowPass, lowPasses, i);
}

template <DelayProcessorType type>
void Pyxv2delayAudioProcessor<type>::processCutoff (BlockRamp& ramp, const FloatParameterMod* modulation, Design design,
                                                    std::array<GuardedBiquad, 2>& filters, int i) noexcept
{
    if (! ramp.isRamping() && modulation == nullptr)
        return;

    auto f = ramp.next();
    if (modulation != nullptr)
        f += cutoffModulation (*modulation, i);

    const auto c = design (f, sampleRate);
    filters[0].setCoefficients (c);
    filters[1].setCoefficients (c);
}

template <DelayProcessorType type>
void Pyxv2delayAudioProcessor<type>::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    juce::AudioPlayHead::CurrentPositionInfo position;
    readPlayHeadPosition (getPlayHead(), position);
    keepPositionUsable (position);

    // A control at 0.5 means no offset. At 0.75 the left side gets 25 ms more and the right one 25
    // ms less, so they lie 50 ms apart.
    const auto offsetMs = (control (5).getValue() - 0.5f) * 100.0f;
    const auto rate = (float) sampleRate;
    for (int side = 0; side < 2; ++side)
    {
        const auto time = timeOfSide (side, position.bpm);
        // The ramps hold samples: 250 ms plus an offset of 25 at 44100 Hz is 12127.5. A short time
        // with a negative offset gives a target under zero, which the limit in the sample loop
        // catches.
        delayRamps[(size_t) side].set (rate * (time + (side == 0 ? offsetMs : -offsetMs)) / 1000.0f);
        feedbackRamps[(size_t) side].set (feedbackOfSide (time));
    }
    highPassRamp.set (realValueOf (6, *highPass));
    lowPassRamp.set (realValueOf (7, *lowPass));
    spreadRamp.set (control (8).getValue());

    auto& wet = gainStage.processInput (buffer);
    auto* left = wet.getWritePointer (0);
    auto* right = wet.getWritePointer (1);

    const auto offsetModulated = holdsModulation (5, numSamples);
    const auto dual = type == DelayProcessorType::dualDelay;
    // Dual Delay's sides follow their own time controls; the others share Ctrl 1.
    const std::array<int, 2> timeControls { 1, dual ? 2 : 1 };
    const std::array<bool, 2> timeModulated { holdsModulation (timeControls[0], numSamples), holdsModulation (timeControls[1], numSamples) };
    const auto feedbackModulated = holdsModulation (4, numSamples);
    const auto spreadModulated = holdsModulation (8, numSamples);
    const auto highPassModulated = holdsModulation (6, numSamples);
    const auto lowPassModulated = holdsModulation (7, numSamples);
    const auto length = (double) lines[0].getLength();

    for (int i = 0; i < numSamples; ++i)
    {
        for (size_t side = 0; side < 2; ++side)
        {
            auto d = (double) delayRamps[side].next();
            // Modulation of a side's time takes precedence: the offset's modulation is used only
            // on a side whose time control has none.
            if (timeModulated[side])
                d += delayTime->normalisedToReal (pyx::modulation::modulationAt (control (timeControls[side]), i)) * sampleRate / 1000.0;
            else if (offsetModulated)
            {
                const auto m = pyx::modulation::modulationAt (control (5), i);
                d += (side == 0 ? 200.0 * m - 100.0 : 100.0 - 200.0 * m) * sampleRate / 1000.0;
            }
            lines[side].setDelay (juce::jlimit (0.0, length, d));
        }

        processFilters (highPassModulated, lowPassModulated, i);

        // Both lines are read before either is written, since ping-pong feeds each from the
        // other's output. The filtered signal is also what is fed back, so each repeat passes the
        // filters once more.
        const auto fL = lowPasses[0].processSample (highPasses[0].processSample (lines[0].read()));
        const auto fR = lowPasses[1].processSample (highPasses[1].processSample (lines[1].read()));

        auto fbL = feedbackRamps[0].next(), fbR = feedbackRamps[1].next();
        if (feedbackModulated)
        {
            // The limit keeps the feedback gain at 1 or less; above that, repeats would grow
            // instead of dying away.
            const auto m = pyx::modulation::modulationAt (control (4), i);
            fbL = juce::jlimit (0.0f, 1.0f, fbL + m);
            fbR = juce::jlimit (0.0f, 1.0f, fbR + m);
        }

        if (type == DelayProcessorType::pingPong)
        {
            // The mono sum enters the left line only; the right line is fed from the left one's
            // output. With feedback 0.5 and the filters left out, a click of 1 on both channels
            // comes out as 1 left, 0.5 right, 0.25 left.
            lines[0].write (0.5f * (left[i] + right[i]) + fbL * fR);
            lines[1].write (fbR * fL);
        }
        else
        {
            lines[0].write (left[i] + fbL * fL);
            lines[1].write (right[i] + fbR * fR);
        }

        auto s = spreadRamp.next();
        if (spreadModulated)
            s = juce::jlimit (0.0f, 1.0f, s + pyx::modulation::modulationAt (control (8), i));

        // At a spread of 1 the sides stay apart, at 0 both outputs are fL + fR, and at 0.5 the
        // left is fL plus half of fR. This comes last because it overwrites the input samples that
        // the lines have just taken in.
        left[i] = fL + (1.0f - s) * fR;
        right[i] = fR + (1.0f - s) * fL;
    }

    gainStage.processOutput (buffer);
}

// The member functions are defined in this source file, so other files can link only to the
// variants instantiated here; a new one needs its own line.
template class Pyxv2delayAudioProcessor<DelayProcessorType::delay>;
template class Pyxv2delayAudioProcessor<DelayProcessorType::pingPong>;
template class Pyxv2delayAudioProcessor<DelayProcessorType::dualDelay>;
