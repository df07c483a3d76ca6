/*
 * Prints what the effect rack costs per stereo sample in a series of set-ups, one row each. A case
 * pairs a name with a function that brings a processor into the state to be measured. For each
 * case nanosecondsPerSample makes a new processor, prepares it, applies that function, runs some
 * untimed blocks and then times the rack alone, without the synth in front of it. Cases share no
 * processor, so their order matters only for the impulse case, which redirects the shared folder
 * for those after it.
 */
#include "bench/RackBenchmark.h"

#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "effects/modules/convolution/ConvolutionAudioProcessor.h"
#include "effects/rack/EffectTypes.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int warmUpBlocks = 16;

struct RackCase
{
    // The name is not owned, so the text must outlive the case: a literal, or a string kept in
    // static storage.
    const char* name;
    std::function<void (PyxAudioProcessor&)> setUp;
};

void switchSlots (PyxFxProcessor& rack, bool on)
{
    // Parameter values are normalised, so 1 is on and 0 is off.
    for (auto* slot : rack.inserts)
        slot->getParameters().active->setValueNotifyingHost (on ? 1.0f : 0.0f);
    for (auto* slot : rack.sends)
        slot->getParameters().active->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

// An empty rack but for one insert hosting the effect type, switched on.
void hostOnly (PyxAudioProcessor& processor, int type)
{
    auto& rack = *processor.rack;

    for (int i = 0; i < PyxFxProcessor::numInserts; ++i)
        rack.setInsert (i, i, i == 0 ? type : 0);

    // Everything goes off before the first insert comes on; the other order would switch the
    // measured effect off again.
    switchSlots (rack, false);
    rack.inserts[0]->getParameters().active->setValueNotifyingHost (1.0f);
    // The equaliser is separate from the slots and would otherwise add its own cost to the row.
    processor.EqActive->setValueNotifyingHost (0.0f);
}

// Each distortion type with half its drive and some feedback, without and
// with its cabinet.
void addDistortionCases (std::vector<RackCase>& cases)
{
    static std::vector<std::string> names;
    // The cases keep pointers into these strings. Reserving two names per type stops the vector
    // from reallocating, which would move the strings and leave earlier pointers dangling.
    names.reserve (2 * pyx::effects::numDistortionTypes);

    for (int t = 0; t < pyx::effects::numDistortionTypes; ++t)
    {
        for (const auto cabinet : { false, true })
        {
            const auto type = pyx::effects::firstDistortion + t;
            names.push_back (std::string (effectTypeNames[type]) + (cabinet ? " + cabinet" : ""));
            // Type and cabinet are captured by value because the function runs long after this
            // loop has ended.
            cases.push_back ({ names.back().c_str(), [type, cabinet] (PyxAudioProcessor& processor)
                               {
                                   hostOnly (processor, type);
                                   auto& ctrl = processor.rack->inserts[0]->getParameters().ctrl;
                                   ctrl[0]->setValueNotifyingHost (0.5f);
                                   ctrl[1]->setValueNotifyingHost (0.3f);
                                   ctrl[6]->setValueNotifyingHost (cabinet ? 1.0f : 0.0f);
                                   // The cabinet's impulse loads on the engine's own thread.
                                   std::this_thread::sleep_for (std::chrono::milliseconds (200));
                               } });
        }
    }
}

// The rack with only insert 1 on, hosting the effect type at its defaults.
RackCase oneSlot (const char* name, int type)
{
    return { name, [type] (PyxAudioProcessor& processor) { hostOnly (processor, type); } };
}

// A 2 s impulse of decaying noise under the impulse folder of a temporary
// shared root, which the process uses from then on.
juce::File writeBenchImpulse()
{
    // Static, so the folder's path stays reserved after this call, while the environment variable
    // still points to it.
    static const juce::TemporaryFile root;
    root.getFile().createDirectory();
    // Must come before getImpulseFolder is called, so that the impulse folder is looked up under
    // the temporary root.
    setenv (pyx::folders::sharedSupportOverrideVariable, root.getFile().getFullPathName().toRawUTF8(), 1);

    const auto file = ConvolutionAudioProcessor::getImpulseFolder().getChildFile ("Factory").getChildFile ("Bench 2 s.wav");
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> impulse (2, (int) (2.0 * sampleRate));
    // A fixed seed gives the same noise in every run, which keeps results comparable.
    juce::Random random (1);
    // The envelope falls from 1 to nearly 0.001, or 60 dB, over the 96,000 samples; halfway, at
    // sample 48,000, it is about 0.03.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < impulse.getNumSamples(); ++i)
            impulse.setSample (c, i, (random.nextFloat() - 0.5f) * std::pow (10.0f, -3.0f * (float) i / (float) impulse.getNumSamples()));

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), sampleRate, 2, 24, {}, 0));
    writer->writeFromAudioSampleBuffer (impulse, 0, impulse.getNumSamples());
    return file;
}

// The convolution in one slot with a 2 s impulse.
RackCase convolutionWithImpulse()
{
    return { "Convolution, 2 s impulse", [] (PyxAudioProcessor& processor)
             {
                 hostOnly (processor, pyx::effects::convolution);
                 // The cast relies on the line above having just put a convolution into the first
                 // insert.
                 auto* convolution = dynamic_cast<ConvolutionAudioProcessor*> (processor.rack->inserts[0]->getModule());
                 convolution->loadImpulse (writeBenchImpulse());
                 std::this_thread::sleep_for (std::chrono::milliseconds (500)); // the loading thread swaps it in
             } };
}

std::vector<RackCase> rackCases()
{
    using namespace pyx::effects;
    auto cases = std::vector<RackCase> {
        oneSlot ("chorus in one slot", chorus),
        oneSlot ("phaser in one slot", phaser),
        oneSlot ("ensemble in one slot", ensemble),
        { "default chain", [] (PyxAudioProcessor& processor)
          {
              auto& rack = *processor.rack;
              // Keeps the effects that a new processor comes with and switches every slot on. The
              // levels set below are all above zero, so the dry path, the inserts and the first
              // send all feed signal onwards.
              switchSlots (rack, true);
              for (auto& levels : rack.sendLevels)
              {
                  levels.dry->setValueNotifyingHost (0.5f);
                  for (auto* level : levels.inserts)
                      level->setValueNotifyingHost (0.25f);
              }
              rack.sendToSendLevel->setValueNotifyingHost (0.5f);
              for (auto* gain : rack.equaliser.gain)
                  gain->setValueNotifyingHost (0.6f);
              processor.EqActive->setValueNotifyingHost (1.0f);
          } },
        { "empty rack", [] (PyxAudioProcessor& processor)
          {
              // With no effect hosted and all switches off, the row shows the rack's own overhead,
              // a baseline for the others.
              for (int i = 0; i < PyxFxProcessor::numInserts; ++i)
                  processor.rack->setInsert (i, i, 0);
              switchSlots (*processor.rack, false);
              processor.EqActive->setValueNotifyingHost (0.0f);
          } },
        oneSlot ("Comp", compressor),
        oneSlot ("Limiter", limiter),
        oneSlot ("Multi Lim.", multibandLimiter),
        oneSlot ("Multi Comp.", multibandCompressor),
        oneSlot ("Pumpwise", volumeShaper),
        oneSlot ("Hall", hall),
        oneSlot ("Plate", plate),
        oneSlot ("Lumivex", lumivex),
        convolutionWithImpulse(),
        oneSlot ("Delay", delay),
        oneSlot ("Ping-Pong", pingPong),
        oneSlot ("Dual Delay", dualDelay),
        oneSlot ("DimExp", dimensionExpander),
        oneSlot ("Swirlane", disperser),
    };

    addDistortionCases (cases);
    return cases;
}

double nanosecondsPerSample (const RackCase& rackCase, int blocks)
{
    std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
    processor->prepareToPlay (sampleRate, blockSize);
    rackCase.setUp (*processor);

    juce::AudioBuffer<float> signal (2, blockSize), work (2, blockSize);
    // The right channel runs one radian ahead of the left, so the effects get a true stereo signal
    // and not two equal channels.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            signal.setSample (c, i, 0.5f * std::sin ((float) i * 0.05f + (float) c));

    juce::MidiBuffer midi;
    const auto runBlock = [&]
    {
        // The rack processes in place, so the input is restored before each block; otherwise every
        // block would process the previous output again. The last argument avoids reallocating,
        // and the copy is part of the measured time.
        work.makeCopyOf (signal, true);
        processor->rack->processBlock (work, midi, processor->EqActive->isOn());
    };

    // Sixteen blocks are 8,192 samples, about 170 ms of audio, which lets start-up effects pass
    // before the clock starts.
    for (int block = 0; block < warmUpBlocks; ++block)
        runBlock();

    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < blocks; ++block)
        runBlock();
    const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    // With 1,000 blocks in 0.1 s this gives 1.0e8 ns / 512,000 samples, about 195 ns. The block
    // count must be above zero.
    return elapsed * 1.0e9 / ((double) blocks * blockSize);
}
} // namespace

void runRackBenchmark (int blocks)
{
    std::printf ("effect rack at %.0f Hz, %d-sample blocks\n", sampleRate, blockSize);
    std::printf ("%-24s %14s\n", "case", "ns/stereo sample");

    // The pauses in some set-ups end before timing begins, so they lengthen the run but not the
    // figures.
    for (const auto& rackCase : rackCases())
        std::printf ("%-24s %14.2f\n", rackCase.name, nanosecondsPerSample (rackCase, blocks));

    std::printf ("\n");
}
