#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/parameters/FloatParameter.h"
#include "effects/modules/common/ControlledModule.h"
#include "effects/modules/dsp/GuardedBiquad.h"

#include <juce_dsp/juce_dsp.h>

#include <memory>

// The "Convolution" effect: the signal convolved with an impulse response
// from the shared "IR Presets" folder, then a low-pass (Ctrl1) and a
// high-pass (Ctrl2), mixed with the dry signal. Ctrl3 counts the loads so
// that the host sees a change. The chosen impulse is the module's own state,
// the slot element's "IR" attribute relative to the presets folder.
//
// Impulses are chosen and decoded on the message thread, resampled on the
// rack's loading queue and swapped in by the convolution itself; the audio
// thread never reads a file. Built by the effect factory with the rack's
// loading queue, which it holds while it lives; prepared and run by the slot
// on the audio thread.
class ConvolutionAudioProcessor : public ControlledModule, public juce::ChangeBroadcaster
{
public:
    ConvolutionAudioProcessor (FxModule::ParameterBlock& slotParameters,
                               std::shared_ptr<juce::dsp::ConvolutionMessageQueue> loadingQueue);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    void writeExtraState (juce::XmlElement& element) override;
    void readExtraState (const juce::XmlElement& element) override;

    // "IR Presets" inside the presets folder, and the impulses under it (in
    // the order the search finds them; linked folders are not entered).
    static juce::File getImpulseFolder();
    static juce::Array<juce::File> findImpulseFiles();

    // Loads an impulse for the convolution (message thread). Only an audio
    // file under the impulse folder is taken, and only when it decodes; a
    // failure leaves the current impulse and says why. The file already
    // loaded is not loaded again.
    juce::Result loadImpulse (const juce::File& file);

    const juce::File& getCurrentImpulse() const noexcept { return currentImpulse; }

    // The longest impulse taken, in samples.
    static constexpr int maximumImpulseLength = 88200;

    // The convolution runs without latency: the first samples of the impulse
    // in partitions of the block size, the rest in partitions of this length,
    // whose result is due only this many samples later. Long impulses cost a
    // fraction of what block-sized partitions throughout would.
    static constexpr int uniformHeadLength = 4096;

    FloatParameter* lowPass = nullptr;
    FloatParameter* highPass = nullptr;

private:
    void processFilter (int number, const FloatParameter& corner, BlockRamp& ramp, GuardedBiquad::Coefficients (*design) (double, double),
                        std::array<GuardedBiquad, 2>& filters, juce::AudioBuffer<float>& wet) noexcept;

    // Goes back to no impulse: the signal passes (message thread).
    void removeImpulse();
    void impulseChanged (const juce::File& file);

    double sampleRate = 44100.0;
    const std::shared_ptr<juce::dsp::ConvolutionMessageQueue> queue; // outlives the convolution
    juce::dsp::Convolution convolution;
    std::array<GuardedBiquad, 2> lowPasses, highPasses;
    BlockRamp lowPassRamp, highPassRamp;
    float lastLowPass = -1.0f, lastHighPass = -1.0f;
    juce::File currentImpulse; // message thread only
};
