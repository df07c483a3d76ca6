/*
 * Builds one gain value per sample in a mono envelope and multiplies every channel by it. Each
 * block reads the host position, lets processRestart place the phase, has renderEnvelope turn the
 * phase into curve values, and has processGains apply depth and slot gains; the order matters
 * because each step works on the result of the one before. The phase and the running flag carry
 * over from block to block. Outside One shot the curve runs all the time.
 */
#include "effects/rack/volumeshaper/LfoToolProcessor.h"

#include "core/dsp/VectorOps.h"
#include "core/parameters/sections/SectionParameters.h"
#include "core/plugin/PlayHeadPosition.h"
#include "effects/rack/EffectGainStage.h"
#include "engine/modulation/ParameterModulation.h"
#include "resources/VolumeShaperCurves.h"

#include <cmath>

namespace
{
// The range follows from the list: three names give the values 0 to 2 in steps of 1, so adding a
// name widens it.
IntParameter* choice (const juce::String& id, const juce::String& name, int defaultChoice, juce::StringArray names)
{
    auto* parameter = new IntParameter (id, name, 0, names.size() - 1, defaultChoice, 1, {});
    setChoiceNames (*parameter, names);
    return parameter;
}

// The choice a Ctrl's own value picks through the module's own parameter.
int choiceOf (const IntParameter& own, const FloatParameterMod& control)
{
    // Rounds because the Ctrl moves continuously while choices are whole numbers.
    return juce::roundToInt (own.normalisedToReal (control.getValue()));
}

// p + k for the whole number k that brings it into 0 .. 1.
double wrapped (double p) noexcept
{
    // floor, unlike a cast to int, also works below zero: -0.25 becomes 0.75. A tiny negative p
    // can round to exactly 1.0, which renderEnvelope allows for.
    return p - std::floor (p);
}

// Scales the envelope by a gain plus, while the parameter is modulated, its
// modulation at each sample.
void scaleBy (float* envelope, float gain, const FloatParameterMod& parameter, int numSamples) noexcept
{
    if (pyx::modulation::holdsModulationOver (parameter, 0, numSamples))
    {
        const auto* modulation = parameter.modulationBuffer.getReadPointer (0);

        for (int i = 0; i < numSamples; ++i)
            envelope[i] *= gain + modulation[i];
    }
    else
    {
        pyx::vec::scale (envelope, gain, numSamples);
    }
}
} // namespace

LfoToolProcessor::LfoToolProcessor (FxModule::ParameterBlock& slotParameters)
    : EffectModule (slotParameters),
      syncType (addOwnParameter (choice ("lfotool_sync_type", "Lfo Tool Sync Type", 0,
                                         { "Host Sync", "Retrigger", "One shot" }))),
      syncValue (addOwnParameter (choice ("lfotool_sync_value", "Lfo Tool Sync Value", 1, { "1/8", "1/4", "1/2", "1/1" }))),
      envelopeShape (addOwnParameter (choice ("lfotool_env_shape", "Lfo Tool Env. Shape", 0,
                                              { "Quarter", "Half", "Half Sharp" }))),
      phaseShift (addOwnParameter (new DegreesParameter ("lfotool_phase", "Lfo Tool Phase", juce::CharPointer_UTF8 ("\xc2\xb0"),
                                                         0.0f, 100.0f, 0.0f)))
{
    // Must be in the order of the Ctrls, since the index links the two: Ctrl 1 mode, Ctrl 2
    // period, Ctrl 3 curve, Ctrl 4 phase.
    const PluginParameter* own[] = { syncType, syncValue, envelopeShape, phaseShift };

    for (size_t n = 0; n < 4; ++n)
        parameters.ctrl[n]->setValue (own[n]->getDefaultValue());

    for (size_t n = 0; n < 4; ++n)
        parameters.ctrl[n]->setDefaultValue (own[n]->getDefaultValue());

    startMixAt (1.0f);
}

void LfoToolProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    envelope.setSize (1, maximumBlockSize);
}

void LfoToolProcessor::processRestart (int mode, double beats, const juce::MidiBuffer& midi) noexcept
{
    if (mode == hostSync)
    {
        // While the host stops, the curve cycles on at the last tempo.
        if (position.isPlaying)
            phase = wrapped (songPosition / beats);

        return;
    }

    // A note-on of velocity 0 is a note-off and restarts nothing.
    for (const auto metadata : midi)
    {
        if (metadata.getMessage().isNoteOn())
        {
            // The curve restarts at the beginning of the block that holds the note, wherever in
            // the block the note lies.
            phase = 0.0;
            running = true;
        }
    }
}

void LfoToolProcessor::renderEnvelope (int mode, double beats, int numSamples) noexcept
{
    auto* values = envelope.getWritePointer (0);

    // After a one shot has ended the gain stays at 1, and the phase rests until a note sets it to
    // 0.
    if (! running)
    {
        pyx::vec::fill (values, 1.0f, numSamples);
        return;
    }

    const auto* curve = pyx::volumeshaper::curves[juce::jlimit (0, pyx::volumeshaper::numCurves - 1,
                                                                 choiceOf (*envelopeShape, *parameters.ctrl[2]))];
    const auto& shiftControl = *parameters.ctrl[3];
    const auto shift = (double) shiftControl.getValue();
    // Periods per sample: at 120 bpm, 48000 Hz and 1 beat this is 1 / 24000, so the curve lasts
    // half a second.
    const auto increment = position.bpm / (sampleRate * 60.0 * beats);
    const auto lastIndex = pyx::volumeshaper::curveLength - 1;

    for (int i = 0; i < numSamples; ++i)
    {
        if (running)
        {
            // The shift is added only for the lookup and leaves phase itself alone, so turning
            // Ctrl 4 moves the curve without upsetting the sync or the end of a one shot.
            const auto p = wrapped (phase + shift + (double) pyx::modulation::modulationAt (shiftControl, i));
            // A p of exactly 1.0 would index one past the end of the curve, hence the limit.
            values[i] = curve[std::min ((int) (pyx::volumeshaper::curveLength * p), lastIndex)];
        }
        else
        {
            values[i] = 1.0f;
        }

        phase += increment;

        // A one shot ends after nine tenths of the period: 21600 of 24000 samples in the example
        // above. The rest of the block is then filled with 1.
        if (mode == oneShot && running && phase >= (double) 0.9f)
            running = false;

        if (phase >= 1.0)
            phase = wrapped (phase);
    }
}

// Depth, then the slot's gains; the result never exceeds 1.
void LfoToolProcessor::processGains (int numSamples) noexcept
{
    auto* values = envelope.getWritePointer (0);
    const auto& dryWet = *parameters.dryWet;
    const auto depth = dryWet.getValue();

    // Blends between no change and the full curve: a curve value of 0.2 at depth 0.5 gives 1 + 0.5
    // * (0.2 - 1) = 0.6.
    for (int i = 0; i < numSamples; ++i)
        values[i] = 1.0f + (depth + pyx::modulation::modulationAt (dryWet, i)) * (values[i] - 1.0f);

    scaleBy (values, EffectGainStage::gainOf (parameters.inputGain->getRealValue()), *parameters.inputGain, numSamples);
    scaleBy (values, EffectGainStage::gainOf (parameters.outputGain->getRealValue()), *parameters.outputGain, numSamples);
    // Gains above 1 therefore make the dips shallower and do not make the signal louder: a gain of
    // 2 turns 0.3 into 0.6 and 0.8 into 1. Negative results of modulation end at 0 and do not
    // invert the signal.
    pyx::vec::clip (values, values, 0.0f, 1.0f, numSamples);
}

void LfoToolProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();

    // Covers a block longer than the one prepared for; the envelope starts out with no samples.
    if (envelope.getNumSamples() < numSamples)
        envelope.setSize (1, numSamples);

    // A pre-roll or count-in runs at a negative song position, which the
    // curve follows; only a position that is not finite starts at 0.
    readPlayHeadPosition (getPlayHead(), position);
    // Taken before keepPositionUsable receives the position, so the curve follows the host's own
    // value.
    songPosition = std::isfinite (position.ppqPosition) ? position.ppqPosition : 0.0;
    keepPositionUsable (position);

    const auto mode = choiceOf (*syncType, *parameters.ctrl[0]);
    const auto beats = syncLengths[juce::jlimit (0, 3, choiceOf (*syncValue, *parameters.ctrl[1]))];

    // Lets the curve play again when the mode changes after a one shot has ended. A change to One
    // shot while it plays lets it run on to its end.
    if (mode != oneShot)
        running = true;

    processRestart (mode, beats, midi);
    renderEnvelope (mode, beats, numSamples);
    processGains (numSamples);

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        pyx::vec::multiply (buffer.getWritePointer (c), envelope.getReadPointer (0), numSamples);
}
