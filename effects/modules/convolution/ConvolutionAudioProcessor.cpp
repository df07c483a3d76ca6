/*
 * Convolves the slot's signal with an impulse file and filters the result. A successful load and a
 * removal both end in impulseChanged, which records the file, moves the load counter and tells the
 * listeners; restoring a state goes through the same two calls. prepareToPlay must run before the
 * first block, since it stores the sample rate the filters are designed with. processBlock then
 * works in place on the gain stage's wet buffer before the stage writes its output.
 */
#include "effects/modules/convolution/ConvolutionAudioProcessor.h"

#include "core/plugin/Folders.h"
#include "core/plugin/OutsideFiles.h"
#include "engine/tables/AudioFormats.h"
#include "engine/modulation/ParameterModulation.h"

namespace
{
const juce::StringArray impulseExtensions { ".wav", ".wave", ".aif", ".aiff" };

// The wet path's fixed make-up gain.
constexpr float wetGain = 4.0f;

bool isImpulseFile (const juce::File& file)
{
    return pyx::files::isRegularFile (file) && file.isAChildOf (ConvolutionAudioProcessor::getImpulseFolder())
           && impulseExtensions.contains (file.getFileExtension(), true);
}
} // namespace

// The queue must not be null: it is dereferenced here to build the convolution. Members are
// initialised in the order the class declares them, so queue has to stay declared before
// convolution.
ConvolutionAudioProcessor::ConvolutionAudioProcessor (FxModule::ParameterBlock& slotParameters,
                                                      std::shared_ptr<juce::dsp::ConvolutionMessageQueue> loadingQueue)
    : ControlledModule (slotParameters, EffectGainStage::Glide::over256SamplesFromSilence),
      queue (std::move (loadingQueue)),
      convolution (juce::dsp::Convolution::NonUniform { uniformHeadLength }, *queue)
{
    highPass = addOwnParameter (new FloatParameter ("convolutionHiPassFreqParam", "Conv High Pass Cutoff", "Hz", 10.0f, 8000.0f, 10.0f));
    highPass->setSkewForCentre (400.0f);
    lowPass = addOwnParameter (new FloatParameter ("convolutionLowPassFreqParam", "Conv Low Pass Cutoff", "Hz", 1250.0f, 20000.0f, 20000.0f));
    lowPass->setSkewForCentre (5000.0f);

    // The controls keep the names the factory gave them.
    for (const auto& [number, own] : { std::pair<int, FloatParameter*> { 1, lowPass }, { 2, highPass } })
    {
        control (number).setDefaultValue (own->getDefaultValue());
        control (number).setValueNotifyingHost (own->getDefaultValue());
    }
    startMixAt (0.5f);
    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);
}

//==============================================================================
juce::File ConvolutionAudioProcessor::getImpulseFolder()
{
    return getPresetsFolder().getChildFile ("IR Presets");
}

juce::Array<juce::File> ConvolutionAudioProcessor::findImpulseFiles()
{
    juce::Array<juce::File> files;
    // Extensions match in any case (the file system's wildcards would not).
    // Linked folders are not entered: the list stays inside the impulse
    // folder, and a link back up cannot make the scan endless.
    for (const auto& entry : juce::RangedDirectoryIterator (getImpulseFolder(), true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::no))
        if (impulseExtensions.contains (entry.getFile().getFileExtension(), true))
            files.add (entry.getFile());
    return files;
}

juce::Result ConvolutionAudioProcessor::loadImpulse (const juce::File& file)
{
    // Compares paths, not contents: a file rewritten under the same name is not read again until
    // another impulse, or none, has been loaded in between.
    if (file == currentImpulse)
        return juce::Result::ok();

    // Checked before the file is opened, as the path may come from a saved state: a relative path
    // with ".." in it can lead out of the impulse folder.
    if (! isImpulseFile (file))
        return juce::Result::fail ("Not an impulse file in the \"IR Presets\" folder: " + file.getFullPathName());

    const auto reader = pyx::audiofiles::open (file);
    if (reader == nullptr)
        return juce::Result::fail ("The impulse could not be read: " + file.getFileName());

    // The limit is applied in 64 bits, before the cast, so a huge length cannot overflow the int.
    // A ten-second file at 44100 Hz, 441000 samples, is cut to 88200, its first two seconds.
    const auto length = (int) juce::jmin ((juce::int64) maximumImpulseLength, reader->lengthInSamples);
    juce::AudioBuffer<float> impulse ((int) juce::jmin (2u, reader->numChannels), length);
    if (! reader->read (&impulse, 0, length, 0, true, impulse.getNumChannels() > 1))
        return juce::Result::fail ("The impulse could not be decoded: " + file.getFileName());

    const auto stereo = impulse.getNumChannels() > 1 ? juce::dsp::Convolution::Stereo::yes : juce::dsp::Convolution::Stereo::no;
    convolution.loadImpulseResponse (std::move (impulse), reader->sampleRate, stereo,
                                     juce::dsp::Convolution::Trim::yes, juce::dsp::Convolution::Normalise::yes);
    impulseChanged (file);
    return juce::Result::ok();
}

// A unit impulse: the signal passes as through a module that never loaded one.
void ConvolutionAudioProcessor::removeImpulse()
{
    if (currentImpulse == juce::File())
        return;

    // Trimming and normalising stay off so that the single sample keeps its value of 1. wetGain
    // still applies to the wet signal afterwards.
    juce::AudioBuffer<float> unit (1, 1);
    unit.setSample (0, 0, 1.0f);
    convolution.loadImpulseResponse (std::move (unit), sampleRate, juce::dsp::Convolution::Stereo::no,
                                     juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
    impulseChanged ({});
}

// The load counter tells the host that the sound changed.
void ConvolutionAudioProcessor::impulseChanged (const juce::File& file)
{
    currentImpulse = file;
    // Each load adds 0.01, so 0.25 becomes 0.26; a count that reaches 1 goes back to 0, which is
    // still a change of value for the host.
    const auto count = control (3).getValue() + 0.01f;
    control (3).setValueNotifyingHost (count >= 1.0f ? 0.0f : count);
    sendChangeMessage();
}

void ConvolutionAudioProcessor::writeExtraState (juce::XmlElement& element)
{
    element.setAttribute ("IR", currentImpulse == juce::File() ? juce::String() : currentImpulse.getRelativePathFrom (getPresetsFolder()));
}

void ConvolutionAudioProcessor::readExtraState (const juce::XmlElement& element)
{
    // What the state saved, or no impulse when it names none this module
    // may load.
    const auto path = element.getStringAttribute ("IR");
    // The load itself is the last test: it runs only for a non-empty relative path, and its
    // failure leads to removeImpulse, so the impulse of the previous state does not linger.
    // Absolute paths are turned away first because getChildFile would take them as they are,
    // ignoring the presets folder.
    if (path.isEmpty() || juce::File::isAbsolutePath (path) || loadImpulse (getPresetsFolder().getChildFile (path)).failed())
        removeImpulse();
}

//==============================================================================
void ConvolutionAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);
    convolution.prepare ({ sampleRate, (juce::uint32) maximumBlockSize, 2 });
    convolution.reset();

    for (auto* filters : { &lowPasses, &highPasses })
        for (auto& filter : *filters)
            filter.reset();

    const auto rampLength = juce::roundToInt (0.1 * sampleRate);
    lowPassRamp.set (control (1).getValue(), rampLength);
    highPassRamp.set (control (2).getValue(), rampLength);
    // No normalised value equals -1, so the next block designs both filters afresh; coefficients
    // kept from another sample rate would put the corners at the wrong frequencies.
    lastLowPass = lastHighPass = -1.0f;
}

// Filters the wet buffer with one corner. The number must be 1 for the low-pass or 2 for the
// high-pass, since it picks both the control and the remembered value. A settled, unmodulated
// control needs one design at most for the whole block; otherwise the corner moves sample by
// sample.
void ConvolutionAudioProcessor::processFilter (int number, const FloatParameter& corner, BlockRamp& ramp,
                                               GuardedBiquad::Coefficients (*design) (double, double),
                                               std::array<GuardedBiquad, 2>& filters, juce::AudioBuffer<float>& wet) noexcept
{
    const auto numSamples = wet.getNumSamples();
    const auto modulated = holdsModulation (number, numSamples);
    auto& last = number == 1 ? lastLowPass : lastHighPass;
    ramp.set (control (number).getValue());

    const auto update = [&] (float normalised)
    {
        if (normalised == last)
            return;
        last = normalised;
        const auto c = design (corner.normalisedToReal (normalised), sampleRate);
        filters[0].setCoefficients (c);
        filters[1].setCoefficients (c);
    };

    if (! modulated && ! ramp.isRamping())
    {
        update (ramp.target);
        GuardedBiquad::processStereo (filters, wet.getWritePointer (0), wet.getWritePointer (1), numSamples);
        return;
    }

    auto* left = wet.getWritePointer (0);
    auto* right = wet.getWritePointer (1);
    for (int i = 0; i < numSamples; ++i)
    {
        auto v = ramp.next();
        // Glide and modulation add up in normalised units and are limited before the conversion to
        // Hz: 0.9 plus 0.3 counts as 1, which is 20000 Hz for the low-pass.
        if (modulated)
            v = juce::jlimit (0.0f, 1.0f, v + pyx::modulation::modulationAt (control (number), i));
        update (v);
        left[i] = filters[0].processSample (left[i]);
        right[i] = filters[1].processSample (right[i]);
    }
}

void ConvolutionAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    auto& wet = gainStage.processInput (buffer);
    juce::dsp::AudioBlock<float> block (wet.getArrayOfWritePointers(), 2, (size_t) wet.getNumSamples());
    convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
    block.multiplyBy (wetGain);

    processFilter (1, *lowPass, lowPassRamp, GuardedBiquad::butterworthLowPass, lowPasses, wet);
    processFilter (2, *highPass, highPassRamp, GuardedBiquad::butterworthHighPass, highPasses, wet);
    gainStage.processOutput (buffer);
}
