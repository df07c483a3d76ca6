// Render cost of the whole instrument: one processor per case, created as a
// host would create it, prepared at 48 kHz with 512-sample blocks and fed a
// MIDI pattern. Prints nanoseconds per sample and the real-time factor;
// then two patches at 32 held voices, in nanoseconds per voice-sample, with
// the cost of a note start per voice.
//
//   pyx_bench [blocks per case] [section ...]
//
// With section names (render, patch, osc, sampler, filter, rack, presets, editor, instance) only those
// sections run, e.g. to profile one of them alone.
//
// The processor runs against a temporary user and shared folder unless the
// environment already names them, so a run never touches the real ones.

#include "bench/EditorBenchmark.h"
#include "bench/FilterBenchmark.h"
#include "bench/InstanceBenchmark.h"
#include "bench/PresetScanBenchmark.h"
#include "bench/RackBenchmark.h"
#include "bench/SamplerBenchmark.h"
#include "bench/WavetableOscBenchmark.h"
#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "engine/filters/FilterModelNames.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int warmUpBlocks = 16;
constexpr int defaultBlocks = 2000;

// Adds the MIDI events of one block, given the block's index.
using MidiPattern = std::function<void (juce::MidiBuffer&, int block)>;

// Sets a fresh processor's parameters before it plays.
using Patch = std::function<void (PyxAudioProcessor&)>;

struct RenderCase
{
    const char* name;
    MidiPattern midi;
    Patch patch = [] (PyxAudioProcessor&) {};
};

// Eight notes a minor third apart, starting on a root that climbs by step.
std::vector<int> stackedThirds (int step)
{
    std::vector<int> notes;
    for (int i = 0; i < 8; ++i)
        notes.push_back (36 + step % 24 + i * 3);
    return notes;
}

void addNotes (juce::MidiBuffer& midi, const std::vector<int>& notes, bool on, int position)
{
    for (const auto note : notes)
        midi.addEvent (on ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                          : juce::MidiMessage::noteOff (1, note),
                       position);
}

void setReal (PluginParameter& parameter, float value)
{
    parameter.setValue (parameter.realToNormalised (value));
}

// Every main oscillator plays the benchmark saw, as if the factory tables
// were installed.
void giveOscillatorsTheSaw (PyxAudioProcessor& processor)
{
    static const auto saw = makeBenchSawTable();
    for (auto& data : processor.synth.oscData)
    {
        const juce::ScopedLock sl (data.lock);
        data.wavetable = saw;
    }
}

// The init patch: the first oscillator alone, unfiltered.
void initPatch (PyxAudioProcessor& processor)
{
    giveOscillatorsTheSaw (processor);
}

// A thick patch: three oscillators of nine unison voices each, both filter
// slots on the transistor ladder low-pass with 20 dB of drive.
void densePatch (PyxAudioProcessor& processor)
{
    giveOscillatorsTheSaw (processor);
    for (auto& osc : processor.mainOscParameters)
        setReal (*osc.numVoices, 9.0f);

    const auto ladder = (float) filterModelDisplayNames().indexOf ("Mogy - LP") + 1.0f;
    for (auto& filter : processor.filterParameters)
    {
        setReal (*filter.type, ladder);
        setReal (*filter.drive, 50.0f);
    }
}

constexpr int heldVoices = pyx::layout::voices;

// One note per voice, struck in the first block and held.
void holdEveryVoice (juce::MidiBuffer& midi, int block)
{
    if (block != 0)
        return;
    for (int i = 0; i < heldVoices; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + i, (juce::uint8) 100), 0);
}

struct PatchCase
{
    const char* name;
    Patch patch;
};

std::vector<PatchCase> patchCases()
{
    return { { "init patch", initPatch }, { "dense patch", densePatch } };
}

// The cases, one table row each. Add a row to measure another situation.
std::vector<RenderCase> renderCases()
{
    return {
        { "idle", [] (juce::MidiBuffer&, int) {} },
        { "chord of 4 held", [] (juce::MidiBuffer& midi, int block)
          {
              if (block == 0)
                  addNotes (midi, { 48, 55, 60, 64 }, true, 0);
          } },
        { "8 notes every 107 ms", [] (juce::MidiBuffer& midi, int block)
          {
              constexpr int period = 10; // blocks
              if (block % period != 0)
                  return;
              const int step = block / period;
              if (step > 0)
                  addNotes (midi, stackedThirds (step - 1), false, 0);
              addNotes (midi, stackedThirds (step), true, 64);
          } },
    };
}

struct Result
{
    double nanosecondsPerSample;
    double realTimeFactor;
};

// A processor as a host creates it, with the patch set, prepared to play.
std::unique_ptr<PyxAudioProcessor> preparedProcessor (const Patch& patch)
{
    std::unique_ptr<PyxAudioProcessor> processor (dynamic_cast<PyxAudioProcessor*> (createPluginFilter()));
    patch (*processor);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

Result measure (const RenderCase& renderCase, int blocks)
{
    const auto processor = preparedProcessor (renderCase.patch);

    const auto channels = juce::jmax (processor->getTotalNumInputChannels(),
                                      processor->getTotalNumOutputChannels());
    juce::AudioBuffer<float> audio (channels, blockSize);
    juce::MidiBuffer midi;

    const auto renderBlock = [&] (int block)
    {
        midi.clear();
        renderCase.midi (midi, block);
        audio.clear();
        processor->processBlock (audio, midi);
    };

    for (int block = 0; block < warmUpBlocks; ++block)
        renderBlock (block);

    const auto start = std::chrono::steady_clock::now();
    for (int block = 0; block < blocks; ++block)
        renderBlock (warmUpBlocks + block);
    const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

    processor->releaseResources();

    const auto samples = (double) blocks * blockSize;
    return { elapsed * 1.0e9 / samples, (samples / sampleRate) / elapsed };
}

// Nanoseconds of one voice's note start: every voice of a prepared
// processor starts a note, timed, and stops it again, untimed.
double nanosecondsPerNoteStart (const Patch& patch, int rounds)
{
    const auto processor = preparedProcessor (patch);
    auto& synth = processor->synth;
    auto* sound = synth.getSound (0).get();
    double seconds = 0.0;

    for (int round = 0; round < rounds; ++round)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < synth.getNumVoices(); ++i)
            synth.getVoice (i)->startNote (48 + i % 24, 0.8f, sound, 8192);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();

        for (int i = 0; i < synth.getNumVoices(); ++i)
            synth.getVoice (i)->stopNote (0.0f, false);
    }

    processor->releaseResources();
    return seconds * 1.0e9 / ((double) rounds * synth.getNumVoices());
}

void runPatchBenchmark (int blocks)
{
    std::printf ("%d voices held, per voice\n\n", heldVoices);
    std::printf ("%-24s %16s %16s\n", "patch", "ns/voice-sample", "note start ns");

    for (const auto& patchCase : patchCases())
    {
        const auto render = measure ({ patchCase.name, holdEveryVoice, patchCase.patch }, blocks);
        const auto noteStart = nanosecondsPerNoteStart (patchCase.patch, juce::jmax (1, blocks / 20));
        std::printf ("%-24s %16.2f %16.0f\n", patchCase.name, render.nanosecondsPerSample / heldVoices, noteStart);
    }

    std::printf ("\n");
}

// Points the folder roots at a temporary tree unless the caller chose them.
class BenchmarkFolders
{
public:
    BenchmarkFolders()
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("pyx-bench-", {}, false))
    {
        useTemporaryRootUnlessSet (pyx::folders::userSupportOverrideVariable, "user");
        useTemporaryRootUnlessSet (pyx::folders::sharedSupportOverrideVariable, "shared");
    }

    ~BenchmarkFolders() { base.deleteRecursively(); }

private:
    void useTemporaryRootUnlessSet (const char* variable, const char* folderName)
    {
        if (std::getenv (variable) != nullptr)
            return;

        const auto root = base.getChildFile (folderName);
        root.createDirectory();
        ::setenv (variable, root.getFullPathName().toRawUTF8(), 1);
    }

    juce::File base;
};

int blocksFromArguments (int argc, char** argv)
{
    const auto blocks = argc > 1 ? std::atoi (argv[1]) : defaultBlocks;
    return blocks > 0 ? blocks : defaultBlocks;
}

void runRenderBenchmark (int blocks)
{
    std::printf ("render at %.0f Hz, %d-sample blocks, %d blocks per case\n\n", sampleRate, blockSize, blocks);
    std::printf ("%-24s %14s %16s\n", "case", "ns/sample", "real-time factor");

    for (const auto& renderCase : renderCases())
    {
        const auto result = measure (renderCase, blocks);
        std::printf ("%-24s %14.2f %15.1fx\n", renderCase.name, result.nanosecondsPerSample, result.realTimeFactor);
    }

    std::printf ("\n");
}

struct Section
{
    const char* name;
    void (*run) (int blocks);
};

constexpr Section sections[] = {
    { "render", runRenderBenchmark },   { "patch", runPatchBenchmark },
    { "osc", runWavetableOscBenchmark }, { "sampler", runSamplerBenchmark },
    { "filter", runFilterBenchmark },   { "rack", runRackBenchmark },
    { "presets", runPresetScanBenchmark }, { "editor", runEditorBenchmark },
    { "instance", runInstanceBenchmark },
};

// Every section when none is named after the block count.
bool isChosen (const Section& section, int argc, char** argv)
{
    if (argc <= 2)
        return true;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp (argv[i], section.name) == 0)
            return true;
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    BenchmarkFolders folders;
    juce::ScopedJuceInitialiser_GUI juce;

    const auto blocks = blocksFromArguments (argc, argv);
    for (const auto& section : sections)
        if (isChosen (section, argc, argv))
            section.run (blocks);

    return 0;
}
