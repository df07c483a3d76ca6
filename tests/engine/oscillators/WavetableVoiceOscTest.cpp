/*
 * Drives a single oscillator voice through a rig that owns a whole processor, fills the
 * oscillator's per-block data by hand and renders blocks of 256 samples. A test sets the block
 * data, starts a note, renders, and then compares output samples, spectra or the voice's own
 * state, such as its increments, positions and frames, with expected values. The data has to be in
 * place before the note starts, because the start already reads some of it, and the rig's buffers
 * carry over from block to block unless they are cleared. One test rebuilds the unison output with
 * a slow per-sample loop and holds the real render to it. The FM input filter is tested on its
 * own, without a voice.
 */
#include "engine/oscillators/WavetableVoiceOsc.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/PyxAudioProcessor.h"
#include "engine/oscillators/PyxWavetableOscData.h"
#include "support/MallocCounter.h"
#include "support/Spectrum.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Ramps and the reference's level slots are sized from this. It has to stay a multiple of 16,
// because the reference picks a band level once per 16 samples: 256 gives 16 slots.
constexpr int blockSize = 256;

const juce::File factoryWaves = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Waves/Factory");

PyxWavetable::Ptr decode (const juce::File& file, bool is3D = false)
{
    // The outcome of the load is not checked here. A file that cannot be decoded still comes back
    // as a non-null table, which the test for unplayable tables uses.
    PyxWavetable::Ptr table (new PyxWavetable (file, is3D));
    table->load();
    return table;
}

PyxWavetable::Ptr factorySaw()
{
    return decode (factoryWaves.getChildFile ("Main Osc/Analog/- Saw -.wav"));
}

float centsBetween (float a, float b)
{
    // Both arguments have to be positive. A ratio of 2 gives 1200 cents, and a above b gives a
    // positive result.
    return 1200.0f * std::log2 (a / b);
}

void setReal (PluginParameter& parameter, float value)
{
    parameter.setValue (parameter.realToNormalised (value));
}

// Main oscillator `index` of a processor, with its block data filled by hand
// and the voice buffers it renders into. Blocks render from sample 0.
class OscRig
{
public:
    explicit OscRig (PyxWavetable::Ptr table = factorySaw(), int index = 0, float sampleRate = 48000.0f)
        : data (processor.synth.oscData[(size_t) index]), parameters (processor.mainOscParameters[(size_t) index])
    {
        // Has to come before the fills, since setData writes as many samples as the buffer holds.
        data.prepare (blockSize, true);
        // Neutral settings: full gain, centre pan, no pitch offset, and everything sent to filter
        // input 1. A test then changes just the values it is about.
        setData (data.gain, 1.0f);
        setData (data.pan, 0.5f);
        setData (data.tuningRatio, 1.0f);
        setData (data.filterRouting, 0.0f);
        setData (data.width, 1.0f);
        data.keyTrackAmount = 1.0f;
        data.retrigger = true;
        data.numVoices = 1;

        // A new AudioBuffer has undefined contents, so the buses are zeroed before the first
        // block.
        for (auto* buffer : { &source, &fmSource, &inputs[0], &inputs[1], &bypass })
            buffer->clear();

        // The context keeps addresses of this rig's own buffers, so a copied rig would still
        // render into the one it was copied from.
        context.data = &data;
        context.parameters = &parameters;
        context.oscIndex = index;
        context.sourceBuffer = &source;
        context.fmSourceBuffer = &fmSource;
        context.filterInputs = { &inputs[0], &inputs[1] };
        context.bypassBus = &bypass;

        osc.setSampleRate (blockSize, sampleRate);
        osc.setTables (table, {});
    }

    static void setData (juce::AudioBuffer<float>& buffer, float value)
    {
        // Just channel 0 gets the value; further channels, if there are some, stay at zero.
        buffer.clear();
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), value, buffer.getNumSamples());
    }

    void start (int note, float velocity = 1.0f) { osc.startNote (note, data, false, note, 0, velocity); }

    // Renders one block and returns filter input 1 (left, right).
    std::pair<std::vector<float>, std::vector<float>> renderBlock()
    {
        // Cleared before each block so that the result holds this block alone. The source and FM
        // source buffers are left as they are, which lets a test place a modulator in fmSource
        // before rendering.
        for (auto* buffer : { &inputs[0], &inputs[1], &bypass })
            buffer->clear();

        osc.render (context, 0, blockSize);
        const auto* left = inputs[0].getReadPointer (0);
        const auto* right = inputs[0].getReadPointer (1);
        return { { left, left + blockSize }, { right, right + blockSize } };
    }

    // The left output over numSamples, block after block.
    std::vector<float> renderLeft (int numSamples)
    {
        std::vector<float> out;

        // Whole blocks are rendered and the excess is cut off. If numSamples is not a multiple of
        // 256, the oscillator has therefore advanced past the last sample returned.
        while ((int) out.size() < numSamples)
        {
            const auto left = renderBlock().first;
            out.insert (out.end(), left.begin(), left.end());
        }

        out.resize ((size_t) numSamples);
        return out;
    }

    // Members are initialised in this order, so the processor has to stay ahead of the two
    // references that bind to its parts.
    PyxAudioProcessor processor;
    PyxWavetableOscData& data;
    OscParameters& parameters;
    // Built without settings, so the unison voices keep their default pans.
    WavetableVoiceOsc osc { {}, nullptr };
    juce::AudioBuffer<float> source { 2, blockSize }, fmSource { 2, blockSize }, bypass { 2, blockSize };
    std::array<juce::AudioBuffer<float>, 2> inputs { { { 2, blockSize }, { 2, blockSize } } };
    WavetableVoiceOsc::RenderContext context;
};

float peak (const std::vector<float>& samples)
{
    float result = 0.0f;

    for (const auto s : samples)
        result = std::max (result, std::abs (s));

    return result;
}
} // namespace

TEST (WavetableVoiceOsc, UnisonVoicesPairAroundTheCentreByTheDetuneAndShapeRule)
{
    struct Case
    {
        int numVoices;
        float detune, shape;
        std::vector<float> cents; // of each unison voice against the centre increment
    };

    // Pair n is detuned by plus and minus detune * (60 * (2n / 9)^e + 5) cents, where shape 0, 0.5
    // and 1 give e = 8, 1 and 0.125. At shape 0.5 the first pair gets 60 * 2/9 + 5 = 18.333. With
    // three voices the third still takes the upper half of pair 2, 31.667; it is the ninth voice
    // that stays undetuned.
    const Case cases[] = {
        { 3, 1.0f, 0.5f, { 18.333f, -18.333f, 31.667f } },
        { 9, 1.0f, 0.5f, { 18.333f, -18.333f, 31.667f, -31.667f, 45.0f, -45.0f, 58.333f, -58.333f, 0.0f } },
        { 2, 0.5f, 0.5f, { 9.167f, -9.167f } },
        { 2, 1.0f, 1.0f, { 60.0f * std::pow (2.0f / 9.0f, 0.125f) + 5.0f, -(60.0f * std::pow (2.0f / 9.0f, 0.125f) + 5.0f) } },
        { 4, 1.0f, 0.0f, { 60.0f * std::pow (2.0f / 9.0f, 8.0f) + 5.0f, -(60.0f * std::pow (2.0f / 9.0f, 8.0f) + 5.0f),
                           60.0f * std::pow (4.0f / 9.0f, 8.0f) + 5.0f, -(60.0f * std::pow (4.0f / 9.0f, 8.0f) + 5.0f) } },
        { 5, 0.0f, 0.5f, { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numVoices) + " voices, detune " + juce::String (c.detune) + ", shape " + juce::String (c.shape));
        OscRig rig;
        rig.data.numVoices = c.numVoices;
        OscRig::setData (rig.data.detune, c.detune);
        OscRig::setData (rig.data.shape, c.shape);
        rig.start (69);
        rig.renderBlock();

        // tableRatio turns hertz into table samples per output sample.
        const auto centre = rig.osc.frequency * rig.osc.tableRatio;
        // The ninth slot holds the centre increment in every case here, even when just two voices
        // play.
        EXPECT_FLOAT_EQ (rig.osc.increments[8], centre);

        for (size_t v = 0; v < c.cents.size(); ++v)
            EXPECT_NEAR (centsBetween (rig.osc.increments[v], centre), c.cents[v], 0.01f) << "voice " << v + 1;
    }
}

namespace
{
// value^exponent through the upper 32 bits of value as a double.
float exponentBitPow (float value, float exponent)
{
    // The high word of a double grows roughly with the logarithm of the value, so scaling its
    // distance from a constant approximates a power. The result is rough: exponent 0 gives about
    // 0.971 instead of 1. The reference needs this same approximation, because std::pow would
    // differ by far more than the comparison's tolerance. A value of 0 with exponent 0.5 ends up
    // as 0 once it is a float.
    juce::int64 bits;
    const auto d = (double) value;
    std::memcpy (&bits, &d, sizeof (bits));
    const auto high = (double) (juce::int32) (bits >> 32);
    bits = (juce::int64) (juce::int32) (exponent * (high - 1072632447.0) + 1072632447.0) << 32;
    double result;
    std::memcpy (&result, &bits, sizeof (result));
    return (float) result;
}

// Reads the sample after the position too, so the data needs one extra sample at its end: position
// 2047.5 in a 2048-sample cycle reads index 2048. The position must not be negative.
float lerp (const float* data, float position)
{
    const auto i = (int) position;
    return data[i] + (position - (float) i) * (data[i + 1] - data[i]);
}

bool variesOverBlock (const juce::AudioBuffer<float>& buffer)
{
    const auto* x = buffer.getReadPointer (0);
    return std::any_of (x, x + blockSize, [x] (float v) { return v != x[0]; });
}

// The main wave of one block, one unison voice after another and sample by
// sample, from the unison state before the block: the plain form that the
// oscillator's render must match. The block data carries no modulation, no
// frequency modulation and no sub.
std::pair<std::vector<float>, std::vector<float>> referenceMainWave (const WavetableVoiceOsc& osc, const PyxWavetableOscData& data,
                                                                     std::array<float, 9> positions, std::array<int, 9> frames)
{
    // Positions and frames come in by value and are advanced locally, so the oscillator is left
    // untouched for the real render of the same block.
    const auto& table = *osc.table;
    const auto length = (float) table.getFrameSize();
    const auto lastFrame = table.getNumFrames() - 1;
    const auto* window = table.getEdgeWindow().getReadPointer (0);
    const auto count = osc.numVoices;
    const auto* ratio = data.tuningRatio.getReadPointer (0);
    const auto* phase = data.phase.getReadPointer (0);
    const auto* pulseWidth = data.pulseWidth.getReadPointer (0);
    const auto* sync = data.sync.getReadPointer (0);
    const auto* pan = data.pan.getReadPointer (0);
    const auto* width = data.width.getReadPointer (0);
    const auto* morph = data.morph.getReadPointer (0);

    // Decided once for the block, not per sample. When sync ramps down to near 0 the window gain
    // still applies, at about 0.971, so a per-sample switch would give other values.
    const bool pulse = *std::max_element (pulseWidth, pulseWidth + blockSize) > 0.0f;
    const bool syncActive = variesOverBlock (data.sync) || sync[0] != 0.0f;
    // With none of these changing, the band level from sample 0 holds for the whole block.
    // Otherwise it is worked out again every 16 samples.
    const bool levelVaries = variesOverBlock (data.tuningRatio) || variesOverBlock (data.phase) || variesOverBlock (data.pulseWidth)
                          || variesOverBlock (data.sync) || *std::max_element (phase, phase + blockSize) > 1.0f;
    // Folds into one cycle using floor, which also brings a negative position back into range.
    const auto wrap = [length] (float p) { return p - length * std::floor (p / length); };

    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    std::vector<std::pair<int, float>> levels ((size_t) blockSize / 16); // copy offset, weight

    // Voice 0 has to run first: it fills the band levels that the other voices read.
    for (int v = 0; v < count; ++v)
    {
        // An odd count puts its last voice in the centre, and a single voice counts as odd. With
        // nine voices, the ninth uses its own pan setting instead.
        const auto voicePan = (count % 2 == 1 && count != 9 && v == count - 1) ? 0.5f : osc.voicePans[(size_t) v];
        auto position = positions[(size_t) v];
        auto frame = frames[(size_t) v];
        auto previous = 0.0f;

        for (int i = 0; i < blockSize; ++i)
        {
            // Capped at half a cycle per sample, so one subtraction is enough to bring the
            // position back into range.
            const auto increment = std::min (length / 2.0f, osc.increments[(size_t) v] * ratio[i]);
            position += increment;

            if (position >= length)
            {
                // The frame is picked again only when this voice wraps, so a morph move takes
                // effect at a cycle boundary and not in the middle of the wave.
                frame = juce::jlimit (0, lastFrame, juce::roundToInt ((morph[i] + osc.morphVelocityAmount) * (float) lastFrame));
                position -= length;
            }

            // Phase 1 shifts by length - 1, one sample short of a full turn, so it is not quite
            // the same as phase 0.
            const auto p = wrap (phase[i] * (length - 1.0f) + position);
            // Pulse width 0.5 gives a warp of 2, which plays the cycle in half the period. Within
            // 0.001 of full width the warp becomes 0, which marks the sample as silent further
            // down.
            const auto warp = 1.0f - pulseWidth[i] > 0.001f ? 1.0f / (1.0f - pulseWidth[i]) : 0.0f;
            // Sync 0, 0.5 and 1 give ratios of 1, 4 and 16.
            const auto syncRatio = std::exp2 (4.0f * sync[i]);

            // The band level: quarter octaves above 20 Hz, the top copy fading out.
            if (v == 0 && i % 16 == 0 && (i == 0 || levelVaries))
            {
                // Sample 0 has no earlier position in this block, so it uses the plain increment.
                // Later slots measure the real step, which includes phase movement.
                auto delta = i == 0 ? increment : p - previous;
                // Undoes the jump at the end of the cycle: going from 2040 to 10 in a 2048-sample
                // cycle is a step of 18, not -2030.
                delta = delta > length / 2.0f ? delta - length : (delta < -length / 2.0f ? delta + length : delta);
                const auto f = std::abs (delta) / osc.tableRatio * (pulse ? warp : 1.0f) * (syncActive ? syncRatio : 1.0f);
                // The divisor is ln(2) / 4, a quarter octave. At 440 Hz, ln(22) / 0.1733 is 17.84,
                // so the level is 17 and copy 18 is read.
                const auto steps = std::log (f / 20.0f) / 0.173286766f;
                // A step of 0 gives a logarithm of minus infinity, which cannot be converted to
                // int. The comparison sends it to -2 and so to the first copy.
                const auto level = steps > -2.0f ? (int) steps : -2;
                auto weight = level >= 40 ? 0.0f : 1.0f;

                if (level == 39)
                {
                    // The fade runs from about 17222 Hz to 20480 Hz. Halfway through, the weight
                    // is sqrt(0.5), about 0.707.
                    const auto low = 20.0f * std::exp2 (39.0f / 4.0f), high = std::min (20.0f * std::exp2 (10.0f), 24000.0f);
                    weight = std::sqrt (1.0f - juce::jlimit (0.0f, 1.0f, (f - low) / (high - low)));
                }

                // Each copy takes frameSize + 1 samples because of the extra one for
                // interpolation. Copy 18 of a 2048-sample frame starts at 18 * 2049 = 36882.
                levels[(size_t) i / 16] = { level < -1 ? 0 : std::min (level + 1, 41) * (table.getFrameSize() + 1), weight };
            }
            else if (v == 0 && i % 16 == 0)
            {
                levels[(size_t) i / 16] = levels[(size_t) i / 16 - 1];
            }

            // Stored before the pulse can skip the rest of the loop. Otherwise the next level
            // would be measured across the whole silent stretch.
            previous = p;
            auto rp = p;
            // Keeps the summed power about level as voices are added: four voices get 0.5 each.
            auto gain = 1.0f / std::sqrt ((float) count);

            if (pulse)
            {
                rp = p * warp;

                if (warp == 0.0f || rp >= length)
                    continue;
            }

            if (syncActive)
            {
                // The window is read at the position before sync multiplies it, so it spans the
                // whole cycle and not each synced repeat.
                gain *= exponentBitPow (lerp (window, rp), sync[i]);
                rp = wrap (rp * syncRatio);
            }

            const auto [offset, weight] = levels[(size_t) i / 16];
            const auto out = gain * lerp (table.getLevels().getReadPointer (frame) + offset, rp) * weight;
            // The spread shrinks as the pan leaves the centre. At pan 0.2 and width 1, w is 0.4,
            // so a voice at pan 1 lands on 0.2 + 0.8 * 0.4 = 0.52; at a hard pan all voices share
            // one place.
            const auto w = (1.0f - 2.0f * std::abs (0.5f - pan[i])) * width[i];
            const auto stereo = juce::jlimit (0.0f, 1.0f, pan[i] + (voicePan - pan[i]) * w);
            // Equal-power panning: the centre gives both sides about 0.707.
            left[(size_t) i] += out * std::cos (stereo * juce::MathConstants<float>::halfPi);
            right[(size_t) i] += out * std::sin (stereo * juce::MathConstants<float>::halfPi);
        }
    }

    return { left, right };
}

void fillRamp (juce::AudioBuffer<float>& buffer, float from, float to)
{
    // The last sample stops 1/256 of the range short of `to`, so a ramp down to 0 never quite
    // reaches it.
    for (int i = 0; i < blockSize; ++i)
        buffer.setSample (0, i, from + (to - from) * (float) i / (float) blockSize);
}
} // namespace

TEST (WavetableVoiceOsc, UnisonVoicesRenderedTogetherMatchThePlainPerVoiceForm)
{
    struct Case
    {
        int numVoices;
        float detune, shape, phase, pulseWidth, sync;
        bool moving; // pitch, phase, pulse width, sync, pan and width ramp over the block
        int note;
    };

    const Case cases[] = {
        { 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false, 60 },
        { 2, 0.5f, 0.3f, 0.25f, 0.0f, 0.0f, false, 48 },
        { 9, 1.0f, 0.8f, 0.0f, 0.0f, 0.0f, false, 72 },
        { 9, 0.7f, 0.5f, 0.3f, 0.3f, 0.5f, false, 55 },
        { 2, 0.3f, 0.1f, 0.6f, 0.4f, 0.7f, true, 64 },
        { 9, 0.9f, 0.6f, 0.2f, 0.2f, 0.3f, true, 40 },
        { 5, 0.4f, 0.2f, 0.0f, 0.0f, 0.0f, true, 127 }, // gliding into the fading top copy
        { 4, 0.6f, 0.4f, 0.1f, 0.0f, 0.0f, false, 36 },
        { 7, 0.8f, 0.7f, 0.4f, 0.1f, 0.2f, true, 52 },
        { 8, 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, false, 84 },
        { 9, 0.6f, 0.3f, 0.7f, 0.0f, 0.0f, false, 31 },
    };

    // Free-running voices start at random phases: a few spreads of each case,
    // in groups of four lanes and of eight.
    for (const auto& c : cases)
    {
        for (const auto seed : { 1, 2, 3 })
        {
            SCOPED_TRACE (juce::String (c.numVoices) + " voices, note " + juce::String (c.note) + (c.moving ? ", moving" : "")
                          + ", seed " + juce::String (seed));
            OscRig rig;
            // Seeded before the note starts, since the start draws the random positions.
            rig.osc.random.setSeed (seed);
            // Seeds 1 and 3 run in groups of four, seed 2 in groups of eight.
            rig.osc.eightLaneGroups = seed % 2 == 0;
            rig.data.numVoices = c.numVoices;
            rig.data.retrigger = false;
            OscRig::setData (rig.data.detune, c.detune);
            OscRig::setData (rig.data.shape, c.shape);
            OscRig::setData (rig.data.phase, c.phase);
            OscRig::setData (rig.data.pulseWidth, c.pulseWidth);
            OscRig::setData (rig.data.sync, c.sync);
            rig.start (c.note);
            // One steady block first, so the reference takes its increments and positions from a
            // running voice. Detune and shape stay constant afterwards, which keeps those
            // increments valid while the other values ramp.
            rig.renderBlock();

            if (c.moving)
            {
                fillRamp (rig.data.tuningRatio, 1.0f, 1.6f);
                fillRamp (rig.data.phase, c.phase, c.phase + 0.9f);
                fillRamp (rig.data.pulseWidth, c.pulseWidth, 0.0f);
                fillRamp (rig.data.sync, c.sync, 0.0f);
                fillRamp (rig.data.pan, 0.2f, 0.9f);
                fillRamp (rig.data.width, 1.0f, 0.4f);
            }

            // Has to be worked out before the render, which moves the positions and frames on.
            const auto [expectedLeft, expectedRight] = referenceMainWave (rig.osc, rig.data, rig.osc.positions, rig.osc.frames);
            const auto [left, right] = rig.renderBlock();
            // The reference leaves velocity gain out, so it is applied to the expected samples
            // here.
            const auto gain = rig.osc.velocityGain.current;
            const auto tolerance = 1.0e-5f * std::max (peak (expectedLeft), peak (expectedRight)) * gain;
            // A silent reference would give a tolerance of 0 and compare nothing of use.
            ASSERT_GT (tolerance, 0.0f);

            for (size_t i = 0; i < (size_t) blockSize; ++i)
            {
                ASSERT_NEAR (left[i], expectedLeft[i] * gain, tolerance) << "left, sample " << i;
                ASSERT_NEAR (right[i], expectedRight[i] * gain, tolerance) << "right, sample " << i;
            }
        }
    }
}

TEST (WavetableVoiceOsc, WithAnOddCountTheLastUnisonVoiceIsCentred)
{
    // Voices 1..3 sit at the default pans 1, 0, 0; in phase and undetuned,
    // both sides match only when the third voice is centred.
    for (const int count : { 3, 5 })
    {
        OscRig rig;
        rig.data.numVoices = count;
        OscRig::setData (rig.data.detune, 0.0f);
        rig.start (60);
        const auto [left, right] = rig.renderBlock();

        // Two silent channels would match as well, so the level is checked first.
        ASSERT_GT (peak (left), 0.1f);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (left[(size_t) i], right[(size_t) i], 1.0e-5f) << count << " voices, sample " << i;
    }
}

TEST (WavetableVoiceOsc, SettingsMoveTheUnisonPans)
{
    juce::PropertySet settings;
    // The setting counts voices from 1, so voice 9 is index 8. The other eight keep their
    // defaults.
    settings.setValue ("oscVoice9pan", 0.25);
    const WavetableVoiceOsc osc ({}, &settings);

    const std::array<float, 9> expected { 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.25f };
    EXPECT_EQ (osc.voicePans, expected);
}

TEST (WavetableVoiceOsc, KeyTrackingSetsTheNoteFrequency)
{
    struct Case
    {
        float keyTrack;
        int note;
        float hz;
    };

    // The frequency is 261.62558 * 2^(keyTrack * (note - 60) / 12). Half tracking at note 72 gives
    // half an octave, 369.994 Hz, and zero tracking gives middle C for any note.
    for (const auto& c : { Case { 0.5f, 72, 369.994f }, Case { 1.0f, 69, 440.0f }, Case { 1.0f, 81, 880.0f },
                           Case { 0.0f, 30, 261.62558f }, Case { 0.0f, 100, 261.62558f } })
    {
        OscRig rig;
        rig.data.keyTrackAmount = c.keyTrack;
        rig.start (c.note);
        rig.renderBlock();
        EXPECT_NEAR (rig.osc.frequency, c.hz, 0.005f) << c.keyTrack << " at note " << c.note;
    }
}

TEST (WavetableVoiceOsc, DriftDetunesEachNoteByAtMostHalfItsVcoAmountInCents)
{
    OscRig rig;
    setReal (*rig.parameters.mixer.vco, 100.0f);
    std::vector<float> cents;

    for (int i = 0; i < 20; ++i)
    {
        rig.start (69);
        rig.renderBlock();
        cents.push_back (centsBetween (rig.osc.frequency, 440.0f));
        EXPECT_LE (std::abs (cents.back()), 50.0f);
    }

    // A drift stuck at one value would pass the 50-cent limit, so the notes also have to differ
    // from each other.
    EXPECT_GT (*std::max_element (cents.begin(), cents.end()) - *std::min_element (cents.begin(), cents.end()), 1.0f);
}

TEST (WavetableVoiceOsc, TheSawSoundsItsFundamentalAndTheSubAnOctaveBelow)
{
    // 440 Hz at 56320 Hz lands on bin 64 of an 8192-point transform.
    constexpr int length = 8192;
    // The transform then holds 64 whole cycles of the saw and 32 of the sub, so their harmonics
    // fall on exact bins.
    constexpr float sampleRate = 440.0f * length / 64.0f;
    const auto subTable = decode (factoryWaves.getChildFile ("Subs/Sine.aif"));

    for (const bool withSub : { false, true })
    {
        OscRig rig (factorySaw(), 0, sampleRate);
        // setTables takes both tables together, so the saw is handed back along with the sub.
        rig.osc.setTables (rig.osc.table, subTable);
        OscRig::setData (rig.data.subLevel, withSub ? 1.0f : 0.0f);
        rig.start (69);

        const auto signal = rig.renderLeft (length);
        const auto spectrum = pyx::test::magnitudeSpectrum (signal.data(), length);
        // The search skips bin 0, the DC offset, but the index still counts from it.
        const auto loudest = std::max_element (spectrum.begin() + 1, spectrum.end()) - spectrum.begin();

        SCOPED_TRACE (withSub ? "with the sub" : "without the sub");
        EXPECT_EQ (loudest, withSub ? 32 : 64);
        // The nth harmonic of a saw has 1/n of the fundamental's level. The sine sub sits in bin
        // 32, so it leaves these ratios alone.
        EXPECT_NEAR (spectrum[128] / spectrum[64], 0.5f, 0.02f) << "a saw's second harmonic";
        EXPECT_NEAR (spectrum[192] / spectrum[64], 1.0f / 3.0f, 0.02f);

        if (! withSub)
            EXPECT_LT (spectrum[32], 1.0e-3f * spectrum[64]);
    }
}

TEST (WavetableVoiceOsc, FundamentalsAbove20480HzAreSilentUnlessFrequencyModulationIsActive)
{
    for (const bool fm : { false, true })
    {
        // At 96 kHz, 21096 Hz is still below half the sample rate, so the silence comes from the
        // oscillator's own limit.
        OscRig rig (factorySaw(), 0, 96000.0f);
        OscRig::setData (rig.data.tuningRatio, 2.0f); // note 124: 21096 Hz
        // The FM source buffer is silent here: a non-zero amount is enough to keep the top copy
        // sounding.
        OscRig::setData (rig.data.fmAmount, fm ? 0.5f : 0.0f);
        rig.start (124);

        const auto out = rig.renderLeft (4 * blockSize);
        if (fm)
            EXPECT_GT (peak (out), 0.1f) << "the top copy keeps sounding";
        else
            EXPECT_EQ (peak (out), 0.0f);
    }

    // Just below the limit the top copy still sounds.
    OscRig rig (factorySaw(), 0, 96000.0f);
    OscRig::setData (rig.data.tuningRatio, 1.9f); // 20041 Hz
    rig.start (124);
    // By the fade in the reference, the top copy has a weight of about 0.37 at this pitch, so the
    // threshold is low.
    EXPECT_GT (peak (rig.renderLeft (blockSize)), 0.01f);
}

TEST (WavetableVoiceOsc, PulseWidthHalfPlaysTheCycleInTheFirstHalfOfThePeriod)
{
    // 128 samples per cycle.
    OscRig rig (factorySaw(), 0, 440.0f * 128.0f);
    OscRig::setData (rig.data.pulseWidth, 0.5f);
    rig.start (69);

    const auto out = rig.renderLeft (8 * 128);

    for (int cycle = 1; cycle < 8; ++cycle)
    {
        // Going by the reference, the position advances before it is read, so the pulse ends at
        // sample 63 and the next cycle begins at 127. The two ranges below stay clear of both
        // edges.
        const auto at = [&] (int i) { return std::abs (out[(size_t) (cycle * 128 + i)]); };
        float firstHalf = 0.0f;

        for (int i = 0; i < 62; ++i)
            firstHalf = std::max (firstHalf, at (i));

        for (int i = 64; i < 126; ++i)
            ASSERT_EQ (at (i), 0.0f) << "cycle " << cycle << ", sample " << i;

        EXPECT_GT (firstHalf, 0.5f);
    }
}

TEST (WavetableVoiceOsc, TheSecondOscillatorTakesPhaseModulationOnlyFromTheThird)
{
    struct Case
    {
        int source; // "Osc 2", "Osc 3", "Sub"
        bool modulated;
    };

    for (const auto& c : { Case { 0, false }, Case { 1, true }, Case { 2, false } })
    {
        std::vector<float> outputs[2];

        for (const bool fm : { false, true })
        {
            // A new rig for each pass starts both from zero phase, so modulation is what can make
            // the outputs differ.
            OscRig rig (factorySaw(), 1);
            setReal (*rig.parameters.FMsource, (float) c.source);
            OscRig::setData (rig.data.fmAmount, fm ? 1.0f : 0.0f);

            // Both FM source channels carry a slow sine.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    rig.fmSource.setSample (channel, i, 0.3f * std::sin (0.05f * (float) i));

            rig.start (60);
            // The flag is the index: 0 holds the plain output, 1 the one with FM turned up.
            outputs[fm] = rig.renderBlock().first;
        }

        float difference = 0.0f;
        for (int i = 0; i < blockSize; ++i)
            difference = std::max (difference, std::abs (outputs[0][(size_t) i] - outputs[1][(size_t) i]));

        if (c.modulated)
            EXPECT_GT (difference, 0.1f) << "source " << c.source;
        else
            EXPECT_LT (difference, 1.0e-5f) << "source " << c.source;
    }
}

TEST (FmInputFilter, LowPassesOnceItHasCoefficientsAndPassesEverythingBefore)
{
    // A second-order Butterworth low-pass at 1 kHz, 48 kHz.
    const auto k = 1.0 / std::tan (juce::MathConstants<double>::pi * 1000.0 / 48000.0);
    const auto a = 1.0 / (1.0 + std::sqrt (2.0) * k + k * k);
    FmInputFilter filter;

    // Alternating full-scale samples: the Nyquist frequency.
    std::vector<float> nyquist (512);
    for (size_t i = 0; i < nyquist.size(); ++i)
        nyquist[i] = i % 2 == 0 ? 1.0f : -1.0f;

    auto unfiltered = nyquist;
    filter.process (unfiltered.data(), (int) unfiltered.size());
    EXPECT_EQ (unfiltered, nyquist) << "no coefficients yet";

    // b0 - b1 + b2 is 0, so the Nyquist frequency cancels completely once the filter settles. The
    // a coefficients are meant to be subtracted in the feedback, which makes the gain at DC
    // exactly 1.
    filter.b0 = (float) a;
    filter.b1 = (float) (2.0 * a);
    filter.b2 = (float) a;
    filter.a1 = (float) (2.0 * a * (1.0 - k * k));
    filter.a2 = (float) (a * (1.0 - std::sqrt (2.0) * k + k * k));
    filter.ready = true;

    // Just the last sample is checked, after the filter's initial response has died away.
    filter.process (nyquist.data(), (int) nyquist.size());
    EXPECT_LT (std::abs (nyquist.back()), 1.0e-4f);

    std::vector<float> constant (2048, 1.0f);
    filter.process (constant.data(), (int) constant.size());
    EXPECT_NEAR (constant.back(), 1.0f, 1.0e-4f) << "unit gain at DC";
}

TEST (WavetableVoiceOsc, TheOscillatorReachesTheFilterInputsByItsBalanceOrTheBypassBus)
{
    OscRig rig;
    OscRig::setData (rig.data.filterRouting, 0.25f);
    rig.start (60);
    rig.renderBlock();

    for (int i = 0; i < blockSize; ++i)
    {
        // The source buffer keeps the oscillator's output from before the routing split, so it
        // serves as the reference for both inputs.
        const auto s = rig.source.getSample (0, i);
        ASSERT_FLOAT_EQ (rig.inputs[0].getSample (0, i), 0.75f * s);
        ASSERT_FLOAT_EQ (rig.inputs[1].getSample (0, i), 0.25f * s);
    }

    // This reads a flag that write access resets, so it checks that the bus was left alone and not
    // just that it is quiet.
    EXPECT_TRUE (rig.bypass.hasBeenCleared());

    rig.parameters.mixer.filterBypass->setValue (1.0f);
    rig.renderBlock();
    EXPECT_TRUE (rig.inputs[0].hasBeenCleared() && rig.inputs[1].hasBeenCleared());
    EXPECT_GT (rig.bypass.getMagnitude (0, 0, blockSize), 0.1f);
}

TEST (WavetableVoiceOsc, StartFrameFollowsMorphAndMorphVelocity)
{
    const auto folder = pyx::test::makeTestFolder ("3D Frames");
    std::vector<float> samples (64 * 2048);

    // Every 2048-sample frame holds the same sine cycle. The test looks at the frame index, so the
    // contents need not differ.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::sin ((float) (i % 2048) * juce::MathConstants<float>::twoPi / 2048.0f);

    const auto table = decode (pyx::test::writeMonoFile (folder.getChildFile ("Frames.wav"), samples), true);
    ASSERT_EQ (table->getNumFrames(), 64);

    // One oscillator for every note: each note places its frame by its own
    // velocity, not by what the note before it left.
    struct Case
    {
        float morph, morphVelocitySensitivity, velocity;
        int frame;
    };

    OscRig rig (table);

    // The frame is morph plus the velocity share, times 63, rounded and clamped: 0.25 * 63 = 15.75
    // gives 16, and 1.3 stops at 63. A negative sensitivity works the other way round: -0.5 at
    // velocity 0 adds 0.5, which gives 32, while +1 at velocity 0 adds nothing.
    for (const auto& c : { Case { 0.5f, 0.0f, 1.0f, 32 }, Case { 1.0f, 0.3f, 1.0f, 63 }, Case { 0.0f, 0.25f, 1.0f, 16 },
                           Case { 0.0f, -0.5f, 0.0f, 32 }, Case { 0.5f, 1.0f, 0.0f, 32 } })
    {
        OscRig::setData (rig.data.morph, c.morph);
        rig.osc.morphVelocitySensitivity = c.morphVelocitySensitivity;
        rig.start (60, c.velocity);
        EXPECT_EQ (rig.osc.frames[0], c.frame) << c.morph << " with " << c.morphVelocitySensitivity << " at " << c.velocity;
    }
}

TEST (WavetableVoiceOsc, RetriggerStartsFromZeroPhasesAndFreeRunningFromARandomSpread)
{
    OscRig rig;
    rig.start (60);
    // All nine positions are set at the start, although one voice plays.
    for (const auto p : rig.osc.positions)
        EXPECT_EQ (p, 0.0f);

    rig.data.retrigger = false;
    rig.start (60);
    std::vector<float> positions (rig.osc.positions.begin(), rig.osc.positions.end());
    std::sort (positions.begin(), positions.end());

    EXPECT_GE (positions.front(), 0.0f);
    EXPECT_LT (positions.back(), 2048.0f);
    // std::unique finds only neighbouring duplicates, which is why the positions were sorted.
    EXPECT_EQ (std::unique (positions.begin(), positions.end()), positions.end()) << "nine distinct phases";
}

TEST (WavetableVoiceOsc, AMonoMoveGlidesTheRatioOrSetsItAtOnce)
{
    OscRig rig;
    rig.start (60);
    rig.renderBlock();
    const auto started = rig.osc.frequency;

    // The ratio is relative to the started note: 72 against 60 is one octave, so 2. A glide length
    // of 0 sets it at once.
    rig.osc.updatePitch (rig.data, 72, 0, false);
    EXPECT_FLOAT_EQ (rig.osc.glideRatio.current, 2.0f);
    EXPECT_EQ (rig.osc.glideRatio.remaining, 0);

    rig.osc.updatePitch (rig.data, 60, 512, false);
    EXPECT_FLOAT_EQ (rig.osc.glideRatio.target, 1.0f);
    EXPECT_EQ (rig.osc.glideRatio.remaining, 512);
    // Two blocks of 256 use up the 512 samples of the glide.
    rig.renderBlock();
    rig.renderBlock();
    EXPECT_FLOAT_EQ (rig.osc.glideRatio.current, 1.0f);
    EXPECT_EQ (rig.osc.frequency, started) << "the frequency stays the started note's";
}

TEST (WavetableVoiceOsc, WithoutAPlayableTableNothingStartsOrSounds)
{
    const auto folder = pyx::test::makeTestFolder ("unplayable");
    const auto notAudio = folder.getChildFile ("Notes.wav");
    notAudio.replaceWithText ("not audio");

    // Covers both a null table and a table object whose file could not be decoded.
    for (const auto& table : { PyxWavetable::Ptr(), decode (notAudio) })
    {
        OscRig rig (table);
        rig.start (60);
        EXPECT_FALSE (rig.osc.noteStart);
        rig.renderBlock();
        EXPECT_TRUE (rig.source.hasBeenCleared());
        EXPECT_TRUE (rig.inputs[0].hasBeenCleared());
    }
}

TEST (WavetableVoiceOsc, RenderingAllocatesNothing)
{
    OscRig rig (factorySaw(), 0);
    rig.osc.setTables (rig.osc.table, decode (factoryWaves.getChildFile ("Subs/Square.wav")));
    rig.data.numVoices = 9;
    OscRig::setData (rig.data.subLevel, 0.5f);
    OscRig::setData (rig.data.fmAmount, 0.3f);
    OscRig::setData (rig.data.sync, 0.4f);
    OscRig::setData (rig.data.pulseWidth, 0.2f);
    setReal (*rig.parameters.fmFilter, 2.0f);

    // Pan and pitch that change every sample.
    for (int i = 0; i < blockSize; ++i)
    {
        rig.data.pan.setSample (0, i, (float) i / blockSize);
        rig.data.tuningRatio.setSample (0, i, 1.0f + 0.001f * (float) i);
    }

    FmInputFilter filter;
    filter.b0 = 0.2f;
    filter.ready = true;
    // The context holds a plain pointer, so the filter has to live as long as the rendering goes
    // on.
    rig.context.fmFilter = &filter;
    rig.start (48);
    // This block comes before the counter exists, so work done once on first use is not counted.
    rig.renderBlock();

    // One voice alone, four in a group, eight in a group and the ninth alone.
    pyx::test::ScopedMallocCounter counter;
    for (int block = 0; block < 9; ++block)
    {
        rig.data.numVoices = block < 3 ? 1 : (block < 6 ? 4 : 9);
        // Starting a note falls under the count too, so it must not allocate either.
        rig.start (48 + block);
        // Calls render directly, because renderBlock builds vectors and those would allocate.
        rig.osc.render (rig.context, 0, blockSize);
    }

    EXPECT_EQ (counter.getCalls(), 0u);
}
