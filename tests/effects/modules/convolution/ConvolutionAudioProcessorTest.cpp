/*
 * Exercises the convolution module: which impulse files it accepts, what it writes to and restores
 * from a state, and what it puts out with and without an impulse. A fixture gives each test a rack
 * slot and a real impulse folder on disk, deleted afterwards. loadImpulse changes the current file
 * at once, but the sound follows only in some later block, so the audio tests prepare, load and
 * then keep processing until a spike's response shows the change. renderOnceLoaded builds on that
 * polling to record a settled output, which one test compares with a directly computed sum.
 */
#include "core/plugin/Folders.h"
#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "effects/rack/EffectTypes.h"
#include "support/MallocCounter.h"
#include "support/RackTestRig.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <sys/stat.h>

using pyx::test::RackRig;

namespace
{
// Members are initialised in the order of their declaration: slot refers into rig and block comes
// from slot, so rig has to stay first. A processor that a test builds as a local on block is
// destroyed before the fixture's members are.
struct ConvolutionFixture : public ::testing::Test
{
    ConvolutionFixture()
    {
        folder = ConvolutionAudioProcessor::getImpulseFolder().getChildFile ("Factory");
        folder.createDirectory();
    }

    // Removes the whole impulse folder and not just Factory, so that no test finds the files of
    // another.
    ~ConvolutionFixture() override { ConvolutionAudioProcessor::getImpulseFolder().deleteRecursively(); }

    // A stereo impulse: two spikes, at 0 and at `delay` samples.
    juce::File writeSpike (const juce::String& name, int delay)
    {
        // The file runs on past the second spike: a delay of 100 gives 164 samples with spikes at
        // 0 and 100.
        std::vector<float> spike ((size_t) delay + 64, 0.0f);
        spike[0] = spike[(size_t) delay] = 0.5f;
        return pyx::test::writeAudioFile (folder.getChildFile (name), { spike, spike });
    }

    RackRig rig;
    FxModule& slot = *rig.rack.inserts[0];
    FxModule::ParameterBlock& block = slot.getParameters();
    juce::File folder;
};
} // namespace

TEST_F (ConvolutionFixture, AFreshModuleOpensItsFiltersAndStartsHalfWet)
{
    // No prepare and no block comes before the checks: the values must stand as soon as the
    // constructor returns.
    ConvolutionAudioProcessor convolution (block, slot.getConvolutionQueue());
    EXPECT_FLOAT_EQ (block.ctrl[0]->getValue(), 1.0f);
    EXPECT_FLOAT_EQ (block.ctrl[1]->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (block.dryWet->getValue(), 0.5f);
    EXPECT_NEAR (convolution.lowPass->normalisedToReal (0.5f), 5000.0f, 1.0f);
    EXPECT_NEAR (convolution.highPass->normalisedToReal (0.5f), 400.0f, 0.5f);
    EXPECT_EQ (convolution.getCurrentImpulse(), juce::File());
}

TEST_F (ConvolutionFixture, OnlyAnAudioFileInTheImpulseFolderThatDecodesIsLoaded)
{
    ConvolutionAudioProcessor convolution (block, slot.getConvolutionQueue());
    const auto good = writeSpike ("Spike.wav", 10);
    // Has the name of the good file and is written by the same helper, so its place is what must
    // get it refused.
    const auto outside = pyx::test::writeAudioFile (pyx::test::makeTestFolder ("elsewhere").getChildFile ("Spike.wav"), { { 1.0f } });
    const auto text = folder.getChildFile ("Notes.txt");
    text.replaceWithText ("not audio");
    const auto broken = folder.getChildFile ("Broken.wav");
    broken.replaceWithText ("RIFF but not a wave");
    const auto fifo = folder.getChildFile ("Fifo.wav");
    // Opening a named pipe for reading normally blocks until something opens it for writing. A
    // loader that went by the name alone could hang here instead of failing.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    for (const auto& file : { outside, text, broken, fifo, folder, folder.getChildFile ("Missing.wav") })
    {
        EXPECT_TRUE (convolution.loadImpulse (file).failed()) << file.getFullPathName();
        EXPECT_EQ (convolution.getCurrentImpulse(), juce::File());
        EXPECT_EQ (block.ctrl[2]->getValue(), 0.0f) << "a failed load counts nothing";
    }

    EXPECT_TRUE (convolution.loadImpulse (good).wasOk());
    EXPECT_EQ (convolution.getCurrentImpulse(), good);
    EXPECT_FLOAT_EQ (block.ctrl[2]->getValue(), 0.01f);
    EXPECT_TRUE (convolution.loadImpulse (good).wasOk());
    EXPECT_FLOAT_EQ (block.ctrl[2]->getValue(), 0.01f) << "the loaded impulse is not loaded again";

    // One more step of 0.01 would give 1.005, beyond the control's range of 0 to 1, so the count
    // goes back to 0. It takes a different file to get there, because loading the current one
    // again counts nothing.
    block.ctrl[2]->setValue (0.995f);
    EXPECT_TRUE (convolution.loadImpulse (writeSpike ("Other.wav", 5)).wasOk());
    EXPECT_EQ (block.ctrl[2]->getValue(), 0.0f) << "the counter wraps before 1";
}

TEST_F (ConvolutionFixture, TheStateKeepsTheImpulseRelativeAndTakesNothingOutsideItsFolder)
{
    const auto spike = writeSpike ("Spike.wav", 10);
    juce::XmlElement element ("insert1");
    {
        // The scope ends the first module before another is built on the same block and queue;
        // element outlives it and carries the path over.
        ConvolutionAudioProcessor convolution (block, slot.getConvolutionQueue());
        convolution.writeExtraState (element);
        EXPECT_EQ (element.getStringAttribute ("IR"), "");
        convolution.loadImpulse (spike);
        convolution.writeExtraState (element);
        EXPECT_EQ (element.getStringAttribute ("IR"), "IR Presets/Factory/Spike.wav");
    }

    ConvolutionAudioProcessor restored (block, slot.getConvolutionQueue());
    // This file exists, so its absolute path is refused for where it lies and not for being
    // absent. The second path begins inside the folder and climbs out of it, and the third stays
    // inside but names a file that was never written.
    const auto outside = pyx::test::writeAudioFile (getPresetsFolder().getChildFile ("Outside.wav"), { { 1.0f } });
    for (const auto& path : { outside.getFullPathName(), juce::String ("IR Presets/../Outside.wav"), juce::String ("IR Presets/Factory/Gone.wav") })
    {
        juce::XmlElement stored ("insert1");
        stored.setAttribute ("IR", path);
        restored.readExtraState (stored);
        EXPECT_EQ (restored.getCurrentImpulse(), juce::File()) << path;
    }

    // The same module that refused three states must still accept a good one.
    restored.readExtraState (element);
    EXPECT_EQ (restored.getCurrentImpulse(), spike);
}

namespace
{
// The response to a unit spike once the impulse in loading has arrived
// (waiting until arrived (response) holds, or two seconds).
juce::AudioBuffer<float> spikeResponseOnceLoaded (ConvolutionAudioProcessor& convolution,
                                                  const std::function<bool (const juce::AudioBuffer<float>&)>& arrived)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int attempt = 0; attempt < 400; ++attempt)
    {
        // Four silent blocks, 1024 samples, keep one attempt's spike apart from the next: the echo
        // of a 164-sample impulse has passed by then.
        for (int b = 0; b < 4; ++b)
        {
            buffer.clear();
            convolution.processBlock (buffer, midi);
        }
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        convolution.processBlock (buffer, midi);
        if (arrived (buffer))
            break;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    // Also reached when 400 attempts went by without arrived holding, so a caller that depends on
    // it has to test the response again.
    return buffer;
}

// Sample 100 is where the second spike of an impulse written with delay 100 answers a unit spike
// at sample 0. The sign does not matter.
bool echoesAt100 (const juce::AudioBuffer<float>& response) { return std::abs (response.getSample (0, 100)) > 0.1f; }
} // namespace

TEST_F (ConvolutionFixture, TheWetSignalIsTheInputConvolvedWithTheImpulse)
{
    ConvolutionAudioProcessor convolution (block, slot.getConvolutionQueue());
    block.dryWet->setValue (1.0f);
    // The block size matches the 256-sample buffer with which spikeResponseOnceLoaded processes.
    convolution.prepareToPlay (44100.0, 256);
    ASSERT_TRUE (convolution.loadImpulse (writeSpike ("Spike.wav", 100)).wasOk());

    const auto buffer = spikeResponseOnceLoaded (convolution, echoesAt100);
    const auto echo = std::abs (buffer.getSample (0, 100));
    EXPECT_GT (echo, 0.1f);
    EXPECT_NEAR (std::abs (buffer.getSample (1, 100)), echo, 1.0e-3f);
    // Looks at samples 20 to 79, clear of both spikes. The limit is a share of the echo because
    // the module scales the impulse, so absolute levels are not those in the file.
    EXPECT_LT (buffer.getMagnitude (0, 20, 60), 0.05f * echo) << "nothing between the two spikes";
}

namespace
{
// The module's output for a signal once the impulse has arrived (arrived
// holds for the response to a spike, the gains having glided to their
// settings) and half a second of silence has let the crossfade to it and
// the spike's echoes pass. The signal's blocks must allocate nothing.
std::vector<float> renderOnceLoaded (ConvolutionAudioProcessor& convolution, const std::vector<float>& signal,
                                     const std::function<bool (const juce::AudioBuffer<float>&)>& arrived)
{
    constexpr int blockSize = 256;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto silence = [&]
    {
        for (int b = 0; b < 100; ++b)
        {
            buffer.clear();
            convolution.processBlock (buffer, midi);
        }
    };

    // The first silence runs the gains to their settings, so that arrived judges the spike at its
    // final level; the second clears the polling spikes out of the module before recording starts.
    silence();
    spikeResponseOnceLoaded (convolution, arrived);
    silence();

    std::vector<float> output;
    output.reserve (signal.size() + blockSize);
    std::size_t allocations = 0;
    for (size_t start = 0; start < signal.size(); start += blockSize)
    {
        buffer.clear();
        // Only the left channel carries the signal. The last block is filled up with zeros, so the
        // output's length is the signal's rounded up to a multiple of 256.
        for (int i = 0; i < blockSize && start + (size_t) i < signal.size(); ++i)
            buffer.setSample (0, i, signal[start + (size_t) i]);
        {
            // The counter's scope holds the block alone, which keeps the test's own work on output
            // out of the count.
            pyx::test::ScopedMallocCounter counter;
            convolution.processBlock (buffer, midi);
            allocations += counter.getCalls();
        }
        output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }
    EXPECT_EQ (allocations, 0u) << "the blocks allocate nothing";
    return output;
}
} // namespace

// An impulse several times the uniform head runs in longer partitions past
// it: the output is still the direct convolution, from the first sample on.
// The same module on a unit impulse gives the rest of its path (filters and
// gains), which the direct sum then convolves with the impulse as the module
// normalises it (to unit energy, as it does the unit impulse).
TEST_F (ConvolutionFixture, AnImpulseLongerThanTheHeadGivesTheDirectConvolution)
{
    // Derived from the head's length, so the impulse still reaches well past the head if that
    // constant changes.
    constexpr auto length = 3 * ConvolutionAudioProcessor::uniformHeadLength + 1000;
    std::vector<float> impulse ((size_t) length);
    juce::Random random (3);
    for (int i = 0; i < length; ++i)
        impulse[(size_t) i] = (random.nextFloat() - 0.5f) * std::exp (-4.0f * (float) i / (float) length);
    impulse.front() = 0.5f;
    impulse.back() = 0.01f; // nothing to trim at either end

    // The signal fills the first half and the second stays silent. The last input sample rings for
    // length - 1 samples more, so the whole tail comes out and is compared.
    std::vector<float> signal (2 * (size_t) length, 0.0f);
    for (size_t i = 0; i < (size_t) length; ++i)
        signal[i] = 0.5f * std::sin (0.013f * (float) i) + 0.3f * (random.nextFloat() - 0.5f);

    // Each call builds a new module and gives it the same settings and signal, so the two outputs
    // differ by the impulse alone.
    const auto render = [&] (const juce::File& file, const std::function<bool (const juce::AudioBuffer<float>&)>& arrived)
    {
        ConvolutionAudioProcessor convolution (block, slot.getConvolutionQueue());
        block.dryWet->setValue (1.0f);
        convolution.prepareToPlay (44100.0, 256);
        EXPECT_TRUE (convolution.loadImpulse (file).wasOk());
        return renderOnceLoaded (convolution, signal, arrived);
    };

    // Either impulse, normalised, answers a spike with far less than the 2.8
    // at which a fresh module passes it, and with more than silence.
    const auto arrived = [] (const juce::AudioBuffer<float>& r) { return juce::isPositiveAndBelow (std::abs (r.getSample (0, 0)) - 0.001f, 0.5f); };
    // A single sample of 1.0 already has unit energy, so normalising leaves it alone and path is
    // the signal as the rest of the module shapes it.
    const auto path = render (pyx::test::writeAudioFile (folder.getChildFile ("Unit.wav"), { { 1.0f } }), arrived);
    const auto output = render (pyx::test::writeAudioFile (folder.getChildFile ("Long.wav"), { impulse }), arrived);

    auto energy = 0.0;
    // Dividing by the root of the energy makes the squares sum to 1: an impulse of 0.5, 0.5 has
    // energy 0.5 and scale 1.414, which turns it into 0.707, 0.707.
    for (const auto h : impulse)
        energy += (double) h * h;
    const auto scale = 1.0 / std::sqrt (energy);

    auto largest = 0.0, worst = 0.0;
    for (size_t n = 0; n < output.size(); ++n)
    {
        // path already contains the signal, and settled filters and gains are linear, so it makes
        // no difference that the impulse is applied after them here. The bound k <= n also keeps
        // the unsigned n - k from wrapping.
        auto expected = 0.0;
        for (size_t k = 0; k <= n && k < impulse.size(); ++k)
            expected += scale * impulse[k] * path[n - k];
        largest = std::max (largest, std::abs (expected));
        worst = std::max (worst, std::abs (expected - output[n]));
    }

    // Two silent outputs would agree perfectly, so the expected signal must have some level before
    // the error counts. The error is then held to about 90 dB below its peak.
    EXPECT_GT (largest, 0.1);
    EXPECT_LT (worst, 3.0e-5 * largest);
}

TEST_F (ConvolutionFixture, AStateWithoutAnImpulseRestoresTheModuleWithoutOne)
{
    ConvolutionAudioProcessor convolution (block, slot.getConvolutionQueue());
    block.dryWet->setValue (1.0f);
    convolution.prepareToPlay (44100.0, 256);
    ASSERT_TRUE (convolution.loadImpulse (writeSpike ("Spike.wav", 100)).wasOk());
    // Shows that the impulse was really heard; without this, finding no echo at the end would
    // prove nothing.
    ASSERT_TRUE (echoesAt100 (spikeResponseOnceLoaded (convolution, echoesAt100)));

    for (const auto* path : { "", "IR Presets/Factory/Gone.wav" })
    {
        juce::XmlElement stored ("insert0");
        // An empty path leaves the attribute out altogether, which is a different state from one
        // that stores an empty value.
        if (*path != 0)
            stored.setAttribute ("IR", path);
        convolution.readExtraState (stored);
        EXPECT_EQ (convolution.getCurrentImpulse(), juce::File()) << path;
    }

    // The condition is turned round here: the helper polls until the echo has gone. It returns
    // after its last attempt either way, hence the check that follows.
    const auto passing = spikeResponseOnceLoaded (convolution, [] (const auto& r) { return ! echoesAt100 (r); });
    EXPECT_FALSE (echoesAt100 (passing)) << "the impulse of before is gone";
    EXPECT_GT (passing.getMagnitude (0, 0, 4), 0.1f) << "as a fresh module, the signal passes";
}

TEST_F (ConvolutionFixture, TheRackStateBringsTheImpulseBack)
{
    const auto spike = writeSpike ("Spike.wav", 10);
    rig.rack.setInsert (0, 0, pyx::effects::convolution);
    auto* module = dynamic_cast<ConvolutionAudioProcessor*> (slot.getModule());
    // The cast gives null when the slot holds no module or one of another type, and the test must
    // stop before using it.
    ASSERT_NE (module, nullptr);
    ASSERT_TRUE (module->loadImpulse (spike).wasOk());

    juce::XmlElement state ("pluginParameters");
    rig.rack.writeState (state);

    // A second rack with a slot of its own, so the impulse can reach it only through the state.
    // The module stores a path and no samples, so the spike's file must still be on disk at this
    // point.
    RackRig restored;
    restored.rack.readState (state);
    auto* reloaded = dynamic_cast<ConvolutionAudioProcessor*> (restored.rack.inserts[0]->getModule());
    ASSERT_NE (reloaded, nullptr);
    EXPECT_EQ (reloaded->getCurrentImpulse(), spike);
}
