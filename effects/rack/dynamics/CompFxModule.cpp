/*
 * Connects six parameters of its own to the slot's controls and, through EffectsWrapper, to the
 * rows of the compressor. The automatic release takes a separate path: pushParameters writes it
 * while its control is not modulated, and pushParametersAtSample writes it while it is. The two
 * input meters are readied in prepareToPlay and then fed block by block by processGainedInput.
 */
#include "effects/rack/dynamics/CompFxModule.h"

#include "engine/modulation/ParameterModulation.h"

namespace
{
// This is the control's number in the setUpControls list as well as the argument to isModulated
// and control, so it has to change together with its place in that list.
constexpr int autoReleaseControl = 2;
} // namespace

CompFxModule::CompFxModule (FxModule::ParameterBlock& slotParameters)
    : EffectsWrapper (slotParameters, compressor),
      threshold (addOwnParameter (new FloatParameter ("comp_thresh", "Comp. Threshold", "dB", -40.0f, 0.0f, 0.0f))),
      autoRelease (addOwnParameter (new BoolParameter ("comp_auto_rls", "Comp Auto Release", false))),
      makeup (addOwnParameter (new FloatParameter ("comp_makeup", "Comp. Makeup", "dB", 0.0f, 40.0f, 0.0f))),
      ratio (addOwnParameter (new FloatParameter ("comp_ratio", "Comp. Ratio", ": 1", 1.0f, 20.0f, 4.0f))),
      release (addOwnParameter (new FloatParameter ("comp_release", "Comp. Release", "ms", 100.0f, 1200.0f, 500.0f))),
      attack (addOwnParameter (new FloatParameter ("comp_attack", "Comp. Attack", "ms", 0.1f, 100.0f, 10.0f)))
{
    using Row = EffectCompressorGSSL::Row;

    // The automatic-release switch is pushed as a switch, not through a route.
    setUpControls ({ { 1, threshold, "Comp. Threshold", { Row::threshold } },
                     { autoReleaseControl, autoRelease, "Comp. Auto Relase", {} },
                     { 3, makeup, "Comp. Makeup", { Row::makeup } },
                     { 4, ratio, "Comp. Ratio", { Row::ratio } },
                     { 5, release, "Comp. Release", { Row::release } },
                     { 6, attack, "Comp. Attack", { Row::attack } } });

    // The host hears the starting values too.
    const PluginParameter* own[] = { threshold, autoRelease, makeup, ratio, release, attack };
    // own follows the order of the control list above; swapping two entries would send one
    // parameter's default to another's control.
    for (size_t n = 0; n < 6; ++n)
        parameters.ctrl[n]->setValueNotifyingHost (own[n]->getDefaultValue());

    startMixAt (1.0f);
}

void CompFxModule::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    EffectsWrapper::prepareToPlay (sampleRate, maximumBlockSize);

    for (auto& meter : inputMeters)
    {
        meter.sampleRate = (float) sampleRate;
        meter.prepare (maximumBlockSize);

        if (! meter.buffer.hasBeenCleared())
            meter.buffer.clear();

        // No block has been collected yet; processGainedInput sets the real length.
        meter.blockLength = 0;
    }
}

void CompFxModule::pushParameters()
{
    EffectsWrapper::pushParameters();

    // A modulated control is skipped here, so that its unmodulated value does not overwrite the
    // state set per sample.
    if (! isModulated (autoReleaseControl))
        compressor.setParameterValue (EffectCompressorGSSL::autoRelease, control (autoReleaseControl).getValue() > 0.5f);
}

void CompFxModule::pushParametersAtSample (int sampleIndex)
{
    EffectsWrapper::pushParametersAtSample (sampleIndex);

    if (isModulated (autoReleaseControl))
    {
        auto& control2 = control (autoReleaseControl);
        // The modulation is added before the comparison, so it can flip the switch either way: 0
        // with +0.6 turns it on, and 1 with -0.6 turns it off.
        const auto on = control2.getValue() + pyx::modulation::modulationAt (control2, sampleIndex) > 0.5f;
        compressor.setParameterValue (EffectCompressorGSSL::autoRelease, on);
    }
}

void CompFxModule::processGainedInput (const juce::AudioBuffer<float>& gainedInput) noexcept
{
    const auto numSamples = gainedInput.getNumSamples();

    // The count is fixed, so gainedInput must hold at least two channels.
    for (int c = 0; c < 2; ++c)
    {
        auto& meter = inputMeters[(size_t) c];
        meter.blockLength = numSamples;
        // The meter is prepared again for this block's own length, which may differ from the
        // maximum given to prepareToPlay; the samples are then collected before they are measured.
        meter.prepare (numSamples);
        meter.collect (gainedInput.getReadPointer (c), numSamples);
        meter.measureBlock();
    }
}
