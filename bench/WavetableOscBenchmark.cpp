/*
 * Times 32 voices of three wavetable oscillators each, once with one unison voice and once with
 * nine, and also supplies the saw table that the render benchmark shares. Each case builds its own
 * processor, sets the block data, then creates the voices, which start their notes at once and
 * afterwards only render. The voices point into the processor's oscillator data and parameters, so
 * the processor has to outlive them.
 */
#include "bench/WavetableOscBenchmark.h"
#include "bench/VoiceTiming.h"

#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/WavetableVoiceOsc.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 256;
constexpr int numVoices = 32;
constexpr int warmUpBlocks = 16;

// The buffers of one voice and its three oscillator states.
struct BenchVoice
{
    BenchVoice (PyxAudioProcessor& processor, const PyxWavetable::Ptr& table, int note)
    {
        // A new AudioBuffer holds undefined samples. This is the only place where source is
        // cleared; renderBlock clears the others again for each block.
        for (auto* buffer : { &source, &fmSource, &inputs[0], &inputs[1], &bypass })
            buffer->clear();

        for (int k = 0; k < 3; ++k)
        {
            auto& osc = *(oscs[(size_t) k] = std::make_unique<WavetableVoiceOsc> (PyxWavetable::Ptr(), nullptr));
            osc.setSampleRate (blockSize, sampleRate);
            osc.setTables (table, {});
            // The oscillators sit seven semitones apart: note 36 sounds 36, 43 and 50.
            osc.startNote (note + 7 * k, processor.synth.oscData[(size_t) k], false, note, 0, 1.0f);

            auto& context = contexts[(size_t) k];
            context.data = &processor.synth.oscData[(size_t) k];
            context.parameters = &processor.mainOscParameters[(size_t) k];
            context.oscIndex = k;
            context.sourceBuffer = &source;
            context.fmSourceBuffer = &fmSource;
            context.filterInputs = { &inputs[0], &inputs[1] };
            context.bypassBus = &bypass;
        }
    }

    void renderBlock()
    {
        for (auto* buffer : { &fmSource, &inputs[0], &inputs[1], &bypass })
            buffer->clear();

        // Runs k = 2, 1, 0. The oscillators share fmSource, which is cleared once per block and
        // not between them, so this order decides what each can find there from the others.
        for (int k = 3; --k >= 0;)
            oscs[(size_t) k]->render (contexts[(size_t) k], 0, blockSize);
    }

    std::array<std::unique_ptr<WavetableVoiceOsc>, 3> oscs;
    std::array<WavetableVoiceOsc::RenderContext, 3> contexts;
    juce::AudioBuffer<float> source { 2, blockSize }, fmSource { 2, blockSize }, bypass { 2, blockSize };
    std::array<juce::AudioBuffer<float>, 2> inputs { { { 2, blockSize }, { 2, blockSize } } };
};

void fill (juce::AudioBuffer<float>& buffer, float value)
{
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, buffer.getNumSamples());
}

// The oscillators' block data as the processor leaves it with every
// parameter at rest: unit gain, centred, full width, no modulation.
void prepareBlockData (PyxAudioProcessor& processor, int unisonVoices)
{
    for (auto& data : processor.synth.oscData)
    {
        data.prepare (blockSize, true);
        fill (data.gain, 1.0f);
        fill (data.pan, 0.5f);
        fill (data.tuningRatio, 1.0f);
        fill (data.width, 1.0f);
        fill (data.detune, 0.5f);
        data.keyTrackAmount = 1.0f;
        // The unison count within one oscillator, not the constant numVoices, which is the 32
        // benchmark voices.
        data.numVoices = unisonVoices;
    }
}

double nanosecondsPerVoiceSample (int unisonVoices, int blocks)
{
    // A new processor for each case, so no state carries over from the previous unison count.
    PyxAudioProcessor processor;
    prepareBlockData (processor, unisonVoices);

    const auto table = makeBenchSawTable();
    std::vector<std::unique_ptr<BenchVoice>> voices;

    for (int v = 0; v < numVoices; ++v)
        voices.push_back (std::make_unique<BenchVoice> (processor, table, 36 + v));

    return voiceRenderNanoseconds (voices, blocks, warmUpBlocks, blockSize);
}
} // namespace

// The saw is written to a temporary file and decoded from there.
PyxWavetable::Ptr makeBenchSawTable()
{
    constexpr int length = 2048;
    const auto file = juce::File::createTempFile (".wav");
    juce::AudioBuffer<float> cycle (1, length);

    // Rises from -1 at i = 0 through 0 at i = 1024 to about 0.999 at i = 2047. It stops one step
    // short of 1, where the next cycle begins again at -1.
    for (int i = 0; i < length; ++i)
        cycle.setSample (0, i, 2.0f * (float) i / (float) length - 1.0f);

    {
        // Leaving this block destroys the writer, which finishes the file before load reads it.
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (cycle, 0, length);
    }

    PyxWavetable::Ptr table (new PyxWavetable (file, false));
    table->load();
    file.deleteFile();
    return table;
}

void runWavetableOscBenchmark (int blocks)
{
    std::printf ("wavetable oscillators: %d voices x 3 at %.0f Hz, %d-sample blocks, %d blocks per case\n\n",
                 numVoices, (double) sampleRate, blockSize, blocks);
    std::printf ("%-24s %20s\n", "case", "ns/voice-sample");

    // Each figure covers all three oscillators of a voice, so the second case renders 3 x 9 = 27
    // unison voices per voice-sample.
    for (const int unison : { 1, 9 })
    {
        const auto name = "unison " + std::to_string (unison);
        std::printf ("%-24s %20.2f\n", name.c_str(), nanosecondsPerVoiceSample (unison, blocks));
    }

    std::printf ("\n");
}
