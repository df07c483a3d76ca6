/*
 * Runs one distortion kind on a stereo block. The gain stage first yields the wet buffer, the kind
 * and then the optional cabinet work on it in place, and the gain stage finally writes the result
 * back to the caller's buffer. The slot's Ctrl parameters are read afresh in each block, so
 * nothing has to be told when a control moves. prepareToPlay has to come first, as it gives the
 * sample rate to the kind, cabinet, meter and gain stage.
 */
#include "effects/rack/distortion/DistortionWrapper.h"

#include "effects/rack/EffectFactory.h"
#include "effects/rack/distortion/DistortionKinds.h"
#include "engine/modulation/ParameterModulation.h"

namespace
{
constexpr int numAlgorithmInputs = 6; // Ctrl 1 .. 6
constexpr size_t cabinetControl = 6;  // Ctrl 7
constexpr int compressorKind = 9;
} // namespace

// kindToUse has to be 0 .. 10: createKind gives null for other numbers, and the body reads the
// algorithm's controls straight away.
DistortionWrapper::DistortionWrapper (FxModule::ParameterBlock& slotParameters, int kindToUse)
    : EffectModule (slotParameters), kind (kindToUse), algorithm (pyx::distortion::createKind (kindToUse))
{
    jassert (algorithm != nullptr);

    // Kept for its range: driveGain uses it to turn a normalised value into decibels, while the
    // drive itself is read from Ctrl 1.
    multiDrive = new FloatParameter ("multi_drive", "Multi Drive", "dB", 0.0f, 40.0f, 0.0f);
    addParameter (multiDrive);

    auto& ctrl = parameters.ctrl;
    const float starts[] = { multiDrive->getValue(), 0.0f, 0.0f, algorithm->getControlValue (0),
                             algorithm->getControlValue (1), algorithm->getControlValue (2), 0.0f };

    // Entry n belongs to Ctrl n + 1, so the kind's controls 0 .. 2 supply Ctrl 4 .. 6. Ctrl 8 has
    // no entry.
    for (size_t n = 0; n < std::size (starts); ++n)
        ctrl[n]->setDefaultValue (starts[n]);

    for (size_t n = 0; n < (size_t) numAlgorithmInputs; ++n)
        ctrl[n]->setValue (starts[n]);

    struct Label
    {
        size_t ctrl; // 1 .. 8
        const char* text;
    };

    const Label labels[] = { { 4, "Parameter1" }, { 5, "Parameter2" }, { 6, "Parameter3" }, { 2, "Feedback" },
                             { 1, "Multi Drive" }, { 3, "Resonance" }, { 7, "CabOn" }, { 8, "-" } };

    for (const auto& label : labels)
        setFxControlName (*ctrl[label.ctrl - 1], label.text);

    ctrl[cabinetControl]->setValue (0.0f);

    if (kind == compressorKind)
        algorithm->setMeter (&meter);

    parameters.dryWet->setValueNotifyingHost (1.0f);
    parameters.dryWet->setDefaultValue (1.0f);

    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);
}

float DistortionWrapper::driveGain (float normalised) const noexcept
{
    // 0 dB gives 1, 20 dB gives 10 and 40 dB gives 100, so the drive never attenuates.
    return std::pow (10.0f, multiDrive->normalisedToReal (normalised) / 20.0f);
}

void DistortionWrapper::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    algorithm->setSampleRate (sampleRate);
    algorithm->reset();

    cabinet.prepare (maximumBlockSize, sampleRate);

    meter.prepare (sampleRate);

    gainStage.prepareToPlay (sampleRate, maximumBlockSize);
    gainStage.fadeInFromSilence();
}

void DistortionWrapper::releaseResources()
{
    algorithm->reset();

    cabinet.reset();
}

// Leaves the kind alone, which prepareToPlay and releaseResources reset themselves.
void DistortionWrapper::clearSignalState() noexcept
{
    cabinet.reset();
}

void DistortionWrapper::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    auto& wet = gainStage.processInput (buffer);
    processAlgorithm (wet);
    processCabinet (wet);
    gainStage.processOutput (buffer);
}

// Unmodulated, the kind gets its inputs once and runs the whole block; with
// any of its inputs modulated it gets them, limited to 0..1, for every sample.
void DistortionWrapper::processAlgorithm (juce::AudioBuffer<float>& wet) noexcept
{
    const auto numSamples = wet.getNumSamples();
    auto* left = wet.getWritePointer (0);
    auto* right = wet.getWritePointer (1);
    const auto& ctrl = parameters.ctrl;

    auto modulated = false;

    // Ctrl 7 and 8 are not looked at, so modulation on them does not force the sample-by-sample
    // path.
    for (size_t n = 0; n < (size_t) numAlgorithmInputs; ++n)
        modulated = modulated || pyx::modulation::holdsModulation (*ctrl[n]);

    if (! modulated)
    {
        algorithm->setParameters (driveGain (ctrl[0]->getValue()), ctrl[1]->getValue(), ctrl[2]->getValue(),
                                  ctrl[3]->getValue(), ctrl[4]->getValue(), ctrl[5]->getValue());
        algorithm->processStereo (left, right, numSamples);
        return;
    }

    // Runs of one sample join up without a seam because a kind carries its filter states, counters
    // and delay lines from call to call.
    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = [&ctrl, i] (size_t n) { return pyx::modulation::modulatedNormalised (*ctrl[n], i); };
        algorithm->setParameters (driveGain (value (0)), value (1), value (2), value (3), value (4), value (5));
        algorithm->processStereo (left + i, right + i, 1);
    }
}

// Ctrl 7 switches the cabinet by its own value; modulation does not reach it.
void DistortionWrapper::processCabinet (juce::AudioBuffer<float>& wet) noexcept
{
    if (parameters.ctrl[cabinetControl]->getValue() <= 0.5f)
        return;

    cabinet.process (wet.getWritePointer (0), wet.getWritePointer (1), wet.getNumSamples());
}
