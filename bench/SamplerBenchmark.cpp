/*
 * Times 32 voices that play the same two-zone slot and prints the cost of one voice-sample. The
 * processor, sample table, slot and wheel buffer are built first, then the voices, whose notes
 * start in their constructor; after that only renderBlock runs in the timed loop. The voices keep
 * plain pointers to the processor's parameters, the slot and the wheel, so those are declared
 * before the voices and destroyed after them.
 */
#include "bench/SamplerBenchmark.h"
#include "bench/VoiceTiming.h"

#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/SamplerVoiceOsc.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr float sampleRate = 48000.0f;
constexpr int blockSize = 256;
constexpr int numVoices = 32;
constexpr int numZones = 2;
constexpr int warmUpBlocks = 16;

// A second of stereo noise at 44.1 kHz written to a temporary file and
// decoded like any sample.
PyxSamplerTable::Ptr makeTable()
{
    constexpr int length = 44100;
    const auto file = juce::File::createTempFile (".wav");
    juce::AudioBuffer<float> samples (2, length);
    // The fixed seed gives the same noise on every run, so results can be compared.
    juce::Random random (1);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            samples.setSample (channel, i, random.nextFloat() - 0.5f);

    {
        // The writer lives only in this block: its destructor completes the WAV header and closes
        // the stream, which must happen before the table reads the file.
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 32, {}, 0));
        writer->writeFromAudioSampleBuffer (samples, 0, length);
    }

    PyxSamplerTable::Ptr table (new PyxSamplerTable (file));
    table->load();
    file.deleteFile();
    return table;
}

// Writes channel 0 only, over the length the buffer has at the time of the call.
void fill (juce::AudioBuffer<float>& buffer, float value)
{
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, buffer.getNumSamples());
}

// The zones' block data as the processor leaves it: unit gain, centred,
// untuned, a loop over the second half with a crossfade, a 20 Hz high-pass.
void prepareSlot (PyxMultiSamplerOscData& slot, const PyxSamplerTable::Ptr& table)
{
    while (slot.zones.size() < numZones)
        slot.addZone();

    for (auto* zone : slot.zones)
    {
        // Comes before the fills, which write only as many samples as a buffer already has.
        zone->prepare (blockSize, true);
        fill (zone->gain, 1.0f);
        fill (zone->pan, 0.5f);
        fill (zone->tuningRatio, 1.0f);
        fill (zone->filterRouting, 0.0f);
        fill (zone->hiPassCutoff, 20.0f);
        fill (zone->start, 0.0f);
        fill (zone->end, 1.0f);
        fill (zone->loopStart, 0.5f);
        fill (zone->crossfade, 0.2f);
        zone->keyTrackAmount = 1.0f;
        zone->loop = true;
        zone->retrigger = true;

        // The swap gets its own copy of the pointer, so table still refers to the sample when the
        // next zone's turn comes.
        auto swapped = table;
        zone->swapTable (swapped);
    }
}

// The buffers of one voice and its player of the slot.
struct BenchVoice
{
    BenchVoice (PyxAudioProcessor& processor, PyxMultiSamplerOscData& slot, const PyxSamplerTable::Ptr& table,
                const juce::AudioBuffer<float>& wheel, int note)
    {
        osc.addZonePlayers (numZones);
        osc.setSampleRate (blockSize, sampleRate);

        for (int z = 0; z < numZones; ++z)
            osc.setZoneTable (table, z);

        osc.startZones (note, slot, false, note, 0, 1.0f);

        // The context points at this object's own buffers, so a BenchVoice must stay at its
        // address; the vector therefore holds each one through a unique_ptr.
        context.slot = &slot;
        context.parameters = &processor.samplerOscData[0];
        context.sourceBuffer = &source;
        context.filterInputs = { &inputs[0], &inputs[1] };
        context.oneShotFilterInputs = { &inputs[0], &inputs[1] };
        context.bypassBus = &bypass;
        context.oneShotBypassBus = &bypass;
        context.pitchRatio = &wheel;
    }

    void renderBlock()
    {
        // Keeps one block's output from carrying over into the next. The clearing is part of the
        // measured time.
        for (auto* buffer : { &inputs[0], &inputs[1], &bypass })
            buffer->clear();

        osc.render (context, 0, blockSize);
    }

    SamplerVoiceOsc osc;
    SamplerVoiceOsc::RenderContext context;
    juce::AudioBuffer<float> source { 2, blockSize }, bypass { 2, blockSize };
    std::array<juce::AudioBuffer<float>, 2> inputs { { { 2, blockSize }, { 2, blockSize } } };
};

double nanosecondsPerVoiceSample (int blocks)
{
    PyxAudioProcessor processor;
    const auto table = makeTable();
    PyxMultiSamplerOscData slot;
    prepareSlot (slot, table);

    juce::AudioBuffer<float> wheel (1, blockSize);
    fill (wheel, 1.0f);

    std::vector<std::unique_ptr<BenchVoice>> voices;

    // Notes 36 to 67, one per voice, so no two voices play the same pitch.
    for (int v = 0; v < numVoices; ++v)
        voices.push_back (std::make_unique<BenchVoice> (processor, slot, table, wheel, 36 + v));

    // The block count is a divisor and must be above 0: 2000 blocks give 2000 x 256 x 32 =
    // 16,384,000 voice-samples.
    return voiceRenderNanoseconds (voices, blocks, warmUpBlocks, blockSize);
}
} // namespace

void runSamplerBenchmark (int blocks)
{
    std::printf ("sampler: %d voices x 1 slot of %d looping stereo zones at %.0f Hz, %d-sample blocks, %d blocks\n\n",
                 numVoices, numZones, (double) sampleRate, blockSize, blocks);
    std::printf ("%-24s %20s\n", "case", "ns/voice-sample");
    std::printf ("%-24s %20.2f\n", "two-zone patch", nanosecondsPerVoiceSample (blocks));
    std::printf ("\n");
}
