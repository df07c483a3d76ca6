#include "engine/oscillators/WavetableVoiceOsc.h"

#include "engine/oscillators/AnalogDrift.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/dsp/Float4.h"
#include "core/dsp/KernelTargets.h"
#include "core/dsp/LevelMeterSource.h"
#include "core/dsp/VectorOps.h"
#include "core/parameters/sections/OscParameters.h"
#include "engine/modulation/ParameterModulation.h"
#include "engine/modulation/PyxADSR.h"
#include "engine/modulation/VelocityAmount.h"
#include "engine/oscillators/PyxWavetableOscData.h"
#include "engine/voice/RandomFloat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

using namespace pyx::modulation;
using pyx::simd::Float4;
using pyx::simd::Float8;
using pyx::parameters::isOn;

namespace
{
constexpr float middleC = 261.62558f;
constexpr float halfPi = juce::MathConstants<float>::halfPi;
constexpr float fmScale = 3.0f;       // phase offset, in cycles, of a full-scale FM source
constexpr float lowestBandFrequency = 20.0f;
constexpr float bandStep = 0.173286766f; // ln 2 / 4: a quarter octave
constexpr int topBandLevel = 40;        // the copy that keeps only the fundamental

//==============================================================================
// sin (x * pi / 2) over 0 <= x <= 1, within 1e-7, for equal-power pans that
// change per sample; T is float or four lanes of it.
template <typename T>
PYX_LANES_INLINE T quarterSine (T x) noexcept
{
    const T t = x * T (halfPi);
    const T t2 = t * t;
    T p = T (-2.50521084e-8f);
    p = p * t2 + T (2.75573192e-6f);
    p = p * t2 + T (-1.98412698e-4f);
    p = p * t2 + T (8.33333333e-3f);
    p = p * t2 + T (-1.66666667e-1f);
    p = p * t2 + T (1.0f);
    return t * p;
}

struct PanGains
{
    float left, right;
};

// Equal-power gains of a stereo position 0..1.
PanGains exactPanGains (float position) noexcept
{
    return { std::cos (position * halfPi), std::sin (position * halfPi) };
}

PanGains polynomialPanGains (float position) noexcept
{
    return { quarterSine (1.0f - position), quarterSine (position) };
}

// value^exponent through the exponent bits of value as a double.
float fastPow (float value, float exponent) noexcept
{
    constexpr double offset = 1072632447.0;
    auto bits = juce::int64 {};
    const auto d = (double) value;
    std::memcpy (&bits, &d, sizeof (bits));

    const auto high = (double) (juce::int32) (bits >> 32);
    bits = (juce::int64) (juce::int32) (exponent * (high - offset) + offset) << 32;

    auto result = 0.0;
    std::memcpy (&result, &bits, sizeof (result));
    return (float) result;
}

// p wrapped into 0 <= p < length, in each lane.
template <typename Lanes>
PYX_LANES_INLINE Lanes wrapIntoCycle (Lanes p, Lanes length, Lanes inverseLength) noexcept
{
    p = p - length * pyx::simd::truncate (p * inverseLength);
    p = p + pyx::simd::where (p < Lanes (0.0f), length);
    return p - pyx::simd::where (p >= length, length);
}

// dst[i] += the sum of the numLanes lanes (four or eight) of sample i.
PYX_KERNEL_WITH_AVX2 void addLaneSums (float* dst, const float* lanes, int numLanes, int n) noexcept
{
    int i = 0;

    if (numLanes == 8)
    {
        for (; i + 8 <= n; i += 8)
        {
            std::array<Float8, 8> samples;

            for (size_t k = 0; k < samples.size(); ++k)
                samples[k] = Float8::load (lanes + 8 * (i + (int) k));

            (Float8::load (dst + i) + pyx::simd::sumEach (samples.data())).store (dst + i);
        }
    }
    else
    {
        for (; i + 4 <= n; i += 4)
        {
            const auto* l = lanes + 4 * i;
            const auto sums = pyx::simd::sumEach (Float4::load (l), Float4::load (l + 4), Float4::load (l + 8), Float4::load (l + 12));
            (Float4::load (dst + i) + sums).store (dst + i);
        }
    }

    for (; i < n; ++i)
    {
        const auto* l = lanes + numLanes * i;
        dst[i] += pyx::simd::sum (numLanes == 8 ? Float4::load (l) + Float4::load (l + 4) : Float4::load (l));
    }
}

float interpolate (const float* data, float position) noexcept
{
    const auto i = (int) position;
    const auto a = data[i];
    return a + (position - (float) i) * (data[i + 1] - a);
}

bool isConstant (const float* values, int n) noexcept
{
    const auto range = pyx::vec::findMinAndMax (values, n);
    return range.getStart() == range.getEnd();
}

// True when d holds modulation over the span.
bool modulates (const PyxModulationDestination* d, int start, int n) noexcept
{
    return d != nullptr && holdsModulationOver (*d, start, n);
}

// Adds factor times d's modulation, where it holds some.
void addModulation (float* dst, const PyxModulationDestination* d, int start, int n, float factor = 1.0f) noexcept
{
    if (modulates (d, start, n))
        pyx::vec::addScaled (dst, d->modulationBuffer.getReadPointer (0, start), factor, n);
}

// True where the loops built for AVX2 run, eight lanes to a register; built
// for the baseline processor they take two, and groups of four are faster.
bool eightLanesFit() noexcept
{
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && ! defined(__clang__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("x86-64-v3");
#elif defined(__x86_64__) && defined(__linux__) && defined(__clang__)
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
#else
    return false;
#endif
}

// Calls f with each flag as std::true_type or std::false_type, in order.
template <typename Function>
void withFlags (Function&& f)
{
    f();
}

template <typename Function, typename... Flags>
void withFlags (Function&& f, bool flag, Flags... flags)
{
    const auto withFirst = [&] (auto constant) { withFlags ([&] (auto... others) { f (constant, others...); }, flags...); };
    flag ? withFirst (std::true_type {}) : withFirst (std::false_type {});
}
} // namespace

//==============================================================================
// The modulated block values of one span, beside what they say.
struct WavetableVoiceOsc::SpanValues
{
    BlockValue fmAmount, subLevel, pan, width, phase, pulseWidth, sync;
    const float* morph = nullptr;
    const float* warp = nullptr;      // pulse-width warp factor, with pulse
    const float* syncRatio = nullptr; // with sync
    bool fmActive = false;     // the FM amount is not all zero
    bool pitchVaries = false;
    bool subAudible = false;   // a sub table sounds at a level not all zero
    bool subModulates = false; // and modulates the main wave's phase
    bool panVaries = false;    // pan or width
    bool pulse = false;        // some pulse width above 0
    bool syncActive = false;   // sync not constantly 0
};

// What every unison voice reads over the span.
struct WavetableVoiceOsc::VoiceLoop
{
    const float* ratio;
    const float* phase;  // phase offset in samples, with phaseVaries
    float firstPhase;    // the same at the span's start
    const float* warp;
    const float* syncAmount;
    const float* syncRatio;
    const float* morph;
    const float* pan;
    const float* width;
    float* left;
    float* right;
    const juce::AudioBuffer<float>* levels;
    const float* window;      // the edge window
    const float* windowSlope; // its forward differences
    bool levelVaries;         // the band level is chosen again every interval
    bool phaseVaries;         // the phase offset needs a full wrap per sample
    bool fmActive;
};

// Unison voices side by side, one per lane: eight, four, or one alone; lanes
// past the unison count sound with gain 0 and never wrap.
template <typename Lanes>
struct WavetableVoiceOsc::VoiceGroup
{
    static constexpr int numLanes = pyx::simd::Lanes<Lanes>::count;

    Lanes position, increment, voicePan, gain, leftGain, rightGain;
    std::array<int, (size_t) numLanes> frame {};
    std::array<int32_t, (size_t) numLanes> frameOffset {}; // each lane's frame, in samples from the first
};

//==============================================================================
WavetableVoiceOsc::WavetableVoiceOsc (PyxWavetable::Ptr&& initialTable, juce::PropertySet* settingsToUse)
    : table (std::move (initialTable)), settings (settingsToUse), eightLaneGroups (eightLanesFit())
{
    ensureBufferSize (initialCapacity);

    if (settings == nullptr)
        return;

    for (size_t i = 0; i < voicePans.size(); ++i)
    {
        const auto key = "oscVoice" + juce::String ((int) i + 1) + "pan";
        voicePans[i] = (float) settings->getDoubleValue (key, voicePans[i]);
    }
}

WavetableVoiceOsc::~WavetableVoiceOsc() = default;

float WavetableVoiceOsc::keyTrackedFrequency (int midiNote, float keyTrack) noexcept
{
    if (keyTrack >= 1.0f)
        return (float) (440.0 * std::pow (2.0, (midiNote - 69) / 12.0));

    if (keyTrack <= 0.0f)
        return middleC;

    return middleC * std::exp2 (keyTrack * (float) (midiNote - 60) / 12.0f);
}

bool WavetableVoiceOsc::hasPlayableTable() const noexcept
{
    return table != nullptr && table->getFrameSize() > 0 && table->getNumFrames() > 0;
}

bool WavetableVoiceOsc::isPlayable() const
{
    const juce::ScopedLock sl (lock);
    return hasPlayableTable();
}

//==============================================================================
// Unison voices come in pairs detuned symmetrically around the centre voice,
// the ninth; shape 0.5 spreads the pairs linearly, higher shapes crowd them
// towards the widest detune.
void WavetableVoiceOsc::updateIncrements() noexcept
{
    const auto centre = frequency * tableRatio;

    if (numVoices <= 1)
    {
        increments[0] = centre;
        return;
    }

    const auto exponent = std::exp2 ((1.0f - shape) * 6.0f - 3.0f);

    for (int pair = 0; pair < 4; ++pair)
    {
        const auto k = (float) (2 * pair + 2);
        const auto cents = (60.0f * std::pow (k / 9.0f, exponent) + 5.0f) * detune;
        increments[(size_t) (2 * pair)] = centre * std::exp2 (cents / 1200.0f);
        increments[(size_t) (2 * pair + 1)] = centre * std::exp2 (-cents / 1200.0f);
    }

    increments[8] = centre;
}

void WavetableVoiceOsc::clampFrames() noexcept
{
    const auto lastFrame = hasPlayableTable() ? table->getNumFrames() - 1 : 0;

    for (auto& frame : frames)
        frame = juce::jlimit (0, lastFrame, frame);
}

void WavetableVoiceOsc::resetPhases() noexcept
{
    subPhase = 0.0f;
    positions.fill (0.0f);
    clampFrames();
    startPhase = -1.0f;
}

//==============================================================================
void WavetableVoiceOsc::setTables (const PyxWavetable::Ptr& newTable, const PyxWavetable::Ptr& newSubTable)
{
    PyxWavetable::Ptr releasedTable, releasedSubTable; // let go after the lock
    const juce::ScopedLock sl (lock);

    if (newTable != table)
    {
        releasedTable = std::exchange (table, newTable);

        if (hasPlayableTable())
        {
            if (sampleRate > 0.0f)
                tableRatio = (float) table->getFrameSize() / sampleRate;

            subIncrement = frequency * 0.5f * subRatio;
            updateIncrements();
            resetPhases();
        }
    }

    if (newSubTable != subTable)
    {
        releasedSubTable = std::exchange (subTable, newSubTable);

        if (subTable != nullptr && subTable->getFrameSize() > 0 && subTable->getNumFrames() > 0)
        {
            if (sampleRate > 0.0f)
                subRatio = (float) subTable->getFrameSize() / sampleRate;

            subIncrement = frequency * 0.5f * subRatio;
            updateIncrements();
            resetPhases();
        }
    }
}

void WavetableVoiceOsc::setSampleRate (int blockSize, float newSampleRate)
{
    ensureBufferSize (blockSize);

    if (newSampleRate == sampleRate)
        return;

    const juce::ScopedLock sl (lock);
    sampleRate = newSampleRate;

    if (table != nullptr)
        tableRatio = (float) table->getFrameSize() / sampleRate;

    if (subTable != nullptr)
        subRatio = (float) subTable->getFrameSize() / sampleRate;

    subIncrement = frequency * 0.5f * subRatio;
    updateIncrements();
    resetPhases();
}

void WavetableVoiceOsc::ensureBufferSize (int numSamples)
{
    if (numSamples <= capacity)
        return;

    const juce::ScopedLock sl (lock);
    work.setSize (numWorkChannels, numSamples);
    laneSums.allocate ((size_t) (16 * numSamples), true);
    spanLevels.allocate ((size_t) (numSamples / levelInterval + 1), true);
    capacity = numSamples;
}

// Nine picks on a ring of 18 slots: each pick takes a free slot and drops the
// entries at the pick's position, its opposite and its two neighbours from
// the list of free slots (positions in the shrinking list, not slot values).
// Voice v then starts at a random point of its slot, all shifted by one
// random offset.
void WavetableVoiceOsc::randomisePhases (bool randomise)
{
    constexpr int numSlots = 18;
    const juce::ScopedLock sl (lock);
    subPhase = 0.0f;

    const auto length = table != nullptr ? table->getFrameSize() : 0;

    if (! randomise || length <= 0)
    {
        positions.fill (0.0f);
        clampFrames();
        startPhase = -1.0f;
        return;
    }

    std::array<int, numSlots> available {};
    std::array<int, maxUnisonVoices> chosen {};
    int numAvailable = 0;

    const auto refill = [&] (int numChosen)
    {
        numAvailable = 0;

        for (int slot = 0; slot < numSlots; ++slot)
            if (std::find (chosen.begin(), chosen.begin() + numChosen, slot) == chosen.begin() + numChosen)
                available[(size_t) numAvailable++] = slot;
    };

    const auto removeAt = [&] (int position)
    {
        if (position >= numAvailable)
            return;

        std::move (available.begin() + position + 1, available.begin() + numAvailable, available.begin() + position);
        --numAvailable;
    };

    refill (0);

    for (int pick = 0; pick < maxUnisonVoices; ++pick)
    {
        if (numAvailable == 0)
            refill (pick);

        const auto g = available[(size_t) random.nextInt (numAvailable)];
        chosen[(size_t) pick] = g;

        for (const auto position : { g, (g + 9) % numSlots, (g + 1) % numSlots, (g + numSlots - 1) % numSlots })
            removeAt (position);
    }

    const auto cycle = (float) length;
    const auto slotWidth = cycle / (float) numSlots;
    const auto offset = nextRandomFloat (random) * cycle;

    for (size_t v = 0; v < positions.size(); ++v)
        positions[v] = std::fmod (offset + nextRandomFloat (random) * slotWidth + (float) chosen[v] * slotWidth, cycle);

    if (subTable != nullptr)
        subPhase = positions[0] * (float) subTable->getFrameSize() / cycle;

    clampFrames();
    startPhase = -1.0f;
}

//==============================================================================
void WavetableVoiceOsc::startNote (int newNote, const PyxWavetableOscData& data, bool shouldGlide, int fromNote,
                                   int newGlideSamples, float newVelocity)
{
    const juce::ScopedLock sl (lock);

    if (! hasPlayableTable())
        return;

    noteStart = true;
    note = newNote;
    previousNote = fromNote;
    velocity = newVelocity;
    glide = shouldGlide;
    glideSamples = newGlideSamples;

    randomisePhases (! data.retrigger);

    // This note's offset, before it places the start frame.
    morphVelocityAmount = velocityAmount (morphVelocitySensitivity, newVelocity);

    const auto morph = data.morph.getNumSamples() > 0 ? data.morph.getSample (0, 0) : 0.0f;
    const auto lastFrame = table->getNumFrames() - 1;
    const auto frame = juce::jlimit (0, lastFrame, juce::roundToInt ((float) lastFrame * (morph + morphVelocityAmount)));

    for (int v = 0; v < juce::jmin (numVoices, maxUnisonVoices); ++v)
        frames[(size_t) v] = frame;
}

// The ratio to the started note's frequency glides; the frequency itself
// stays that of the started note. A start that has not rendered yet (notes
// struck at the same sample) starts on the new note instead.
void WavetableVoiceOsc::updatePitch (const PyxWavetableOscData& data, int newNote, int newGlideSamples, bool reset)
{
    const juce::ScopedLock sl (lock);

    if (! hasPlayableTable())
        return;

    const auto keyTrack = data.keyTrackAmount;

    if (noteStart)
    {
        note = newNote;
    }
    else if (frequency <= 0.0f)
    {
        return;
    }
    else if (keyTrack > 0.0f)
    {
        const auto ratio = keyTrackedFrequency (newNote, keyTrack) / frequency;

        if (newGlideSamples >= 1)
        {
            glideRatio.jumpTo (glideRatio.current); // a new glide starts where this one is
            glideRatio.set (ratio, newGlideSamples);
        }
        else
        {
            glideRatio.jumpTo (ratio);
        }
    }
    else
    {
        glideRatio.jumpTo (1.0f);
    }

    if (reset)
        resetPhases();
}

void WavetableVoiceOsc::dropTable()
{
    PyxWavetable::Ptr released; // let go after the lock
    const juce::ScopedLock sl (lock);
    released = std::move (table);
}

//==============================================================================
void WavetableVoiceOsc::render (const RenderContext& context, int startSample, int numSamples) noexcept
{
    if (context.data == nullptr || context.parameters == nullptr || context.sourceBuffer == nullptr)
        return;

    // Spans longer than the work buffers render in parts.
    for (int done = 0; done < numSamples;)
    {
        const auto part = juce::jmin (numSamples - done, capacity);

        if (part <= 0)
            return;

        renderSpan (context, startSample + done, done, part);
        done += part;
    }
}

void WavetableVoiceOsc::renderSpan (const RenderContext& context, int start, int offset, int n) noexcept
{
    auto& data = *context.data;

    // Buffers that do not cover the span leave the oscillator silent.
    const auto covers = [n] (const juce::AudioBuffer<float>* buffer, int first)
    {
        return buffer == nullptr || buffer->getNumSamples() >= first + n;
    };

    if (! (covers (&data.gain, start) && covers (&data.morph, start) && covers (context.sourceBuffer, start)
           && covers (context.fmSourceBuffer, offset) && covers (context.filterInputs[0], offset)
           && covers (context.filterInputs[1], offset) && covers (context.bypassBus, offset)))
        return;

    const juce::ScopedLock sl (lock);

    if (const auto count = juce::jlimit (0, maxUnisonVoices, (int) data.numVoices); count != numVoices)
    {
        numVoices = count;
        updateIncrements();
    }

    if (! hasPlayableTable() || numVoices == 0)
        return;

    SpanValues values;
    values.fmAmount = readValue (fmAmountChannel, data.fmAmount, context.parameters->FMamount, start, n);
    values.fmActive = values.fmAmount.maximum > 0.0f;
    prepareFrequencyModulation (context, values, start, offset, n);

    if (noteStart)
        startRenderedNote (context, start);

    updateUnisonSpread (context, start);
    renderPitchRatio (context, start, n);
    values.pitchVaries = ! isConstant (work.getReadPointer (ratioChannel), n);
    prepareSpanValues (context, values, start, n);

    renderSub (context, values, start, n);
    renderMainWave (context, values, start, n);
    applyGains (context, start, offset, n);

    // Each span at its place in the block, which the processor measures whole.
    if (context.meters != nullptr)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            auto& meter = context.meters[channel];
            meter.prepare (start + n);
            meter.collect (context.sourceBuffer->getReadPointer (channel, start), n, start);
        }
    }

    route (context, start, offset, n);
}

// The span's values of a block buffer: the buffer itself, or, while the
// parameter holds modulation, their sum limited to 0..1 in a work channel.
const float* WavetableVoiceOsc::readValues (int channel, const juce::AudioBuffer<float>& base,
                                            const PyxModulationDestination* modulation, int start, int n) noexcept
{
    const auto* values = base.getReadPointer (0, start);

    if (modulation != nullptr && holdsModulationOver (*modulation, start, n))
    {
        auto* sum = work.getWritePointer (channel);
        pyx::vec::add (sum, values, modulation->modulationBuffer.getReadPointer (0, start), n);
        pyx::vec::clip (sum, sum, 0.0f, 1.0f, n);
        values = sum;
    }

    return values;
}

// The same values with their range.
WavetableVoiceOsc::BlockValue WavetableVoiceOsc::readValue (int channel, const juce::AudioBuffer<float>& base,
                                                            const PyxModulationDestination* modulation, int start, int n) noexcept
{
    const auto* values = readValues (channel, base, modulation, start, n);
    const auto range = pyx::vec::findMinAndMax (values, n);
    return { values, values[0], range.getStart(), range.getEnd() };
}

// For oscillators 1 and 2, the phase-modulation input from the other
// oscillators into the data's FM work buffer.
void WavetableVoiceOsc::prepareFrequencyModulation (const RenderContext& context, const SpanValues& values,
                                                    int start, int offset, int n) noexcept
{
    auto& data = *context.data;
    const auto& parameters = *context.parameters;

    if (context.oscIndex >= 2)
        return;

    if (! values.fmActive)
    {
        data.fmWork.clear();
        return;
    }

    // Oscillator 1 hears "Osc 2" or "Osc 3", oscillator 2 only "Osc 3";
    // "Sub" modulates with the oscillator's own sub later.
    const auto source = parameters.FMsource->getIntegerValue();
    const auto channel = context.oscIndex == 0 ? (source <= 1 ? source : -1) : (source == 1 ? 1 : -1);
    auto* input = data.fmWork.getWritePointer (0, start);

    if (channel < 0 || context.fmSourceBuffer == nullptr)
    {
        pyx::vec::clear (input, n);
        return;
    }

    pyx::vec::multiply (input, context.fmSourceBuffer->getReadPointer (channel, offset), values.fmAmount.values, n);
    pyx::vec::scale (input, fmScale, n);

    if (parameters.fmFilter->getIntegerValue() > 0 && context.fmFilter != nullptr)
        context.fmFilter->process (input, n);
}

void WavetableVoiceOsc::startRenderedNote (const RenderContext& context, int start) noexcept
{
    const auto& data = *context.data;
    const auto& parameters = *context.parameters;
    const auto& mixer = parameters.mixer;
    noteStart = false;

    auto keyTrack = data.keyTrackAmount;

    if (holdsModulation (*mixer.keyTrack))
        keyTrack = juce::jlimit (0.0f, 1.0f, keyTrack + modulationAt (*mixer.keyTrack, start));

    // Analog drift: up to vco / 2 cents either way, fixed for the note.
    const auto drift = (float) mixer.vco->getIntegerValue() * nextDriftDraw() / 1200.0f;
    const auto f = keyTrackedFrequency (note, keyTrack) * std::exp2 (drift);

    if (f != frequency)
    {
        frequency = f;
        subIncrement = f * 0.5f * subRatio;
        updateIncrements();
    }

    glideRatio.jumpTo (1.0f);

    if (glide && keyTrack > 0.0f)
    {
        glideRatio.jumpTo (keyTrackedFrequency (previousNote, keyTrack) / f);
        glideRatio.set (1.0f, glideSamples);
    }

    const auto sensitivity = modulatedBipolar (data.velocityAmount, *mixer.velocity, start);
    velocityGain.jumpTo (PyxADSR::triggerGain (velocity, sensitivity));

    const auto morphSensitivity = modulatedBipolar (data.morphVelocity, *parameters.morphVelocity, start);
    morphVelocityAmount = velocityAmount (morphSensitivity, velocity);
}

void WavetableVoiceOsc::updateUnisonSpread (const RenderContext& context, int start) noexcept
{
    if (numVoices < 2)
        return;

    const auto& data = *context.data;
    const auto& parameters = *context.parameters;
    const auto d = juce::jlimit (0.0f, 1.0f, data.detune.getSample (0, start) + modulationAt (*parameters.detune, start));
    const auto h = juce::jlimit (0.0f, 1.0f, data.shape.getSample (0, start) + modulationAt (*parameters.shape, start));

    if (d != detune || h != shape)
    {
        detune = d;
        shape = h;
        updateIncrements();
    }
}

// ratio = 2^(5 m) x glide x pitch wheel x the oscillator's tuning, with m the
// oscillator's and the voice's pitch modulation. While everything but the
// tuning holds still, their product is one factor on the tuning.
void WavetableVoiceOsc::renderPitchRatio (const RenderContext& context, int start, int n) noexcept
{
    const auto& mixer = context.parameters->mixer;
    auto* ratio = work.getWritePointer (ratioChannel);
    const auto* tuning = context.data->tuningRatio.getReadPointer (0, start);
    const auto* wheel = context.pitchRatio != nullptr && context.pitchRatio->getNumSamples() >= start + n
                            ? context.pitchRatio->getReadPointer (0, start)
                            : nullptr;
    const bool wheelSteady = context.pitchRatio == nullptr || context.pitchRatioSteady;

    // The pitch offsets m: none, one source's own buffer, or their sum.
    const bool coarse = modulates (mixer.pitchCoarse, start, n), fine = modulates (mixer.pitchFine, start, n),
               voice = modulates (context.voicePitch, start, n);
    const float* offsets = nullptr;

    if (coarse + fine + voice > 1 || fine)
    {
        pyx::vec::clear (ratio, n);
        addModulation (ratio, mixer.pitchCoarse, start, n);
        addModulation (ratio, mixer.pitchFine, start, n, 0.2f);
        addModulation (ratio, context.voicePitch, start, n);
        offsets = ratio;
    }
    else if (coarse || voice)
    {
        offsets = (coarse ? mixer.pitchCoarse : context.voicePitch)->modulationBuffer.getReadPointer (0, start);
    }

    const bool steadyOffset = offsets == nullptr || isConstant (offsets, n);
    const auto steadyRatio = std::exp2 (5.0f * (offsets != nullptr ? offsets[0] : 0.0f));

    if (steadyOffset && ! glideRatio.isRamping() && wheelSteady)
    {
        auto factor = steadyRatio * glideRatio.target;
        if (wheel != nullptr)
            factor *= wheel[0];
        pyx::vec::scale (ratio, tuning, factor, n);
        return;
    }

    if (steadyOffset)
        pyx::vec::fill (ratio, steadyRatio, n);
    else
        for (int i = 0; i < n; ++i)
            ratio[i] = std::exp2 (5.0f * offsets[i]);

    if (glideRatio.isRamping())
    {
        auto* glideFactors = work.getWritePointer (scratchChannel);
        glideRatio.render (glideFactors, n);
        pyx::vec::multiply (ratio, glideFactors, n);
    }
    else
    {
        pyx::vec::scale (ratio, glideRatio.target, n);
    }

    if (wheel != nullptr)
    {
        if (wheelSteady)
            pyx::vec::scale (ratio, wheel[0], n);
        else
            pyx::vec::multiply (ratio, wheel, n);
    }

    pyx::vec::multiply (ratio, tuning, n);
}

// The span's block values, the display values and the phase offset of the
// main wave.
void WavetableVoiceOsc::prepareSpanValues (const RenderContext& context, SpanValues& values, int start, int n) noexcept
{
    const auto& data = *context.data;
    const auto& parameters = *context.parameters;

    const bool subPlayable = subTable != nullptr && subTable->getFrameSize() > 0 && subTable->getNumFrames() > 0;

    if (subPlayable)
        values.subLevel = readValue (subLevelChannel, data.subLevel, parameters.sub, start, n);

    values.subAudible = subPlayable && values.subLevel.maximum > 0.0f;
    values.subModulates = values.subAudible && values.fmActive && parameters.FMsource->getIntegerValue() == 2;

    values.morph = readValues (morphChannel, data.morph, parameters.morph, start, n);
    morphValue.store (values.morph[0]);

    values.pan = readValue (panChannel, data.pan, parameters.mixer.pan, start, n);
    values.width = readValue (widthChannel, data.width, parameters.width, start, n);
    values.panVaries = ! values.pan.isConstant() || ! values.width.isConstant();

    // The effective width narrows as the pan moves off centre.
    if (values.panVaries)
    {
        auto* width = work.getWritePointer (widthChannel);
        auto* narrowing = work.getWritePointer (scratchChannel);
        pyx::vec::copy (narrowing, values.pan.values, n);
        pyx::vec::addScalar (narrowing, -0.5f, n);
        pyx::vec::abs (narrowing, narrowing, n);
        pyx::vec::scale (narrowing, -2.0f, n);
        pyx::vec::addScalar (narrowing, 1.0f, n);
        pyx::vec::multiply (width, narrowing, values.width.values, n);
        values.width.values = width;
    }

    values.width.first *= 1.0f - 2.0f * std::abs (0.5f - values.pan.first);

    preparePhase (context, values, start, n);

    values.pulseWidth = readValue (warpChannel, data.pulseWidth, parameters.pulseWidth, start, n);
    pulseWidthComplement.store (1.0f - values.pulseWidth.first);
    values.pulse = values.pulseWidth.maximum > 0.0f;

    if (values.pulse)
    {
        auto* warp = work.getWritePointer (warpChannel);

        for (int i = 0; i < n; ++i)
        {
            const auto rest = 1.0f - values.pulseWidth.values[i];
            warp[i] = rest > 0.001f ? 1.0f / rest : 0.0f;
        }

        values.warp = warp;
    }

    values.sync = readValue (syncChannel, data.sync, parameters.sync, start, n);
    syncValue.store (values.sync.first);
    values.syncActive = ! values.sync.isConstant() || values.sync.first != 0.0f;

    if (values.syncActive)
    {
        auto* syncRatio = work.getWritePointer (syncRatioChannel);

        if (values.sync.isConstant())
            pyx::vec::fill (syncRatio, std::exp2 (4.0f * values.sync.first), n);
        else
            for (int i = 0; i < n; ++i)
                syncRatio[i] = std::exp2 (4.0f * values.sync.values[i]);

        values.syncRatio = syncRatio;
    }
}

// The phase offset P of the main wave, in cycles: the phase (none for 3D
// tables) plus the phase-modulation input; the sub adds to it later.
void WavetableVoiceOsc::preparePhase (const RenderContext& context, SpanValues& values, int start, int n) noexcept
{
    const auto& data = *context.data;

    if (table->isThreeD())
        values.phase = {};
    else
        values.phase = readValue (phaseChannel, data.phase, context.parameters->phase, start, n);

    phaseValue.store (values.phase.first);

    const bool modulated = ! data.fmWork.hasBeenCleared();

    if (modulated || values.subModulates)
    {
        auto* phase = work.getWritePointer (phaseChannel);

        if (values.phase.values == nullptr)
            pyx::vec::clear (phase, n);
        else if (values.phase.values != phase)
            pyx::vec::copy (phase, values.phase.values, n);

        if (modulated)
            pyx::vec::add (phase, data.fmWork.getReadPointer (0, start), n);

        values.phase.values = phase;
        values.phase.first = phase[0];
    }

    if (startPhase < 0.0f)
        startPhase = values.phase.first * (float) (table->getFrameSize() - 1);
}

//==============================================================================
// The sub wave sounds the first frame of its table one octave below the
// oscillator, panned with the oscillator, and may modulate the main wave's
// phase.
void WavetableVoiceOsc::renderSub (const RenderContext& context, const SpanValues& values, int start, int n) noexcept
{
    if (! values.subAudible)
        return;

    const auto length = (float) subTable->getFrameSize();
    const auto* ratio = work.getReadPointer (ratioChannel);
    const auto* frame = subTable->getLevels().getReadPointer (0);
    auto* out = work.getWritePointer (scratchChannel);
    const auto maxIncrement = length * 0.5f;
    auto position = subPhase;
    BandLevel level;

    for (int first = 0; first < n; first += levelInterval)
    {
        if (first == 0 || values.pitchVaries)
            level = chooseBandLevel (frequency * ratio[first], values.fmActive, subTable->getFrameSize() + 1);

        const auto* data = frame + level.offset;
        const auto end = juce::jmin (n, first + levelInterval);

        for (int i = first; i < end; ++i)
        {
            position += juce::jmin (maxIncrement, subIncrement * ratio[i]);

            if (position >= length)
                position -= length;

            out[i] = interpolate (data, position) * level.weight;
        }
    }

    subPhase = position;

    auto* left = context.sourceBuffer->getWritePointer (0, start);
    auto* right = context.sourceBuffer->getWritePointer (1, start);

    if (values.pan.isConstant())
    {
        const auto gains = exactPanGains (values.pan.first);
        pyx::vec::scale (left, out, gains.left, n);
        pyx::vec::scale (right, out, gains.right, n);
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            const auto gains = polynomialPanGains (values.pan.values[i]);
            left[i] = out[i] * gains.left;
            right[i] = out[i] * gains.right;
        }
    }

    if (values.subModulates)
    {
        pyx::vec::add (out, left, right, n);
        pyx::vec::multiply (out, values.fmAmount.values, n);
        pyx::vec::addScaled (work.getWritePointer (phaseChannel), out, fmScale, n);
    }

    if (values.subLevel.isConstant())
    {
        pyx::vec::scale (left, values.subLevel.first, n);
        pyx::vec::scale (right, values.subLevel.first, n);
    }
    else
    {
        pyx::vec::multiply (left, values.subLevel.values, n);
        pyx::vec::multiply (right, values.subLevel.values, n);
    }
}

void WavetableVoiceOsc::renderMainWave (const RenderContext& context, const SpanValues& values, int start, int n) noexcept
{
    auto phase = values.phase;

    if (phase.values != nullptr && phase.values == work.getReadPointer (phaseChannel))
    {
        const auto range = pyx::vec::findMinAndMax (phase.values, n);
        phase.minimum = range.getStart();
        phase.maximum = range.getEnd();
    }

    // A constant offset within one cycle needs only one wrap per sample.
    const bool phaseVaries = ! phase.isConstant() || phase.minimum < 0.0f || phase.maximum > 1.0f;

    // The offsets in samples, scaled once for every voice.
    const auto phaseScale = (float) (table->getFrameSize() - 1);
    auto* phaseOffsets = work.getWritePointer (phaseChannel);

    if (phaseVaries)
        pyx::vec::scale (phaseOffsets, phase.values, phaseScale, n);

    const auto& window = table->getEdgeWindow();
    const VoiceLoop loop { work.getReadPointer (ratioChannel),
                           phaseOffsets,
                           phase.first * phaseScale,
                           values.warp,
                           values.sync.values,
                           values.syncRatio,
                           values.morph,
                           values.pan.values,
                           values.width.values,
                           context.sourceBuffer->getWritePointer (0, start),
                           context.sourceBuffer->getWritePointer (1, start),
                           &table->getLevels(),
                           window.getReadPointer (0),
                           window.getReadPointer (1),
                           values.pitchVaries || phaseVaries || ! values.pulseWidth.isConstant() || ! values.sync.isConstant(),
                           phaseVaries,
                           values.fmActive };

    // One voice goes straight out; the first eight go in groups of four or
    // eight lanes, which add up in the lanes of each sample, summed once the
    // span is done; the ninth voice goes out alone. The first to reach the
    // output adds to the sub or, without it, replaces what the buffer held.
    const bool onSub = values.subAudible;

    if (numVoices == 1)
    {
        renderUnison<float> (loop, values, 0, onSub, loop.left, loop.right, n);
        return;
    }

    auto* leftLanes = laneSums.get();
    auto* rightLanes = leftLanes + 8 * capacity;
    const auto numLanes = numVoices > 4 && eightLaneGroups ? 8 : 4;

    for (int first = 0; first < juce::jmin (numVoices, 8); first += numLanes)
    {
        if (numLanes == 4)
            renderUnison<Float4> (loop, values, first, first > 0, leftLanes, rightLanes, n);
        else
            renderUnison<Float8> (loop, values, first, first > 0, leftLanes, rightLanes, n);
    }

    if (numVoices > 8)
    {
        renderUnison<float> (loop, values, 8, onSub, loop.left, loop.right, n);
    }
    else if (! onSub)
    {
        pyx::vec::clear (loop.left, n);
        pyx::vec::clear (loop.right, n);
    }

    addLaneSums (loop.left, leftLanes, numLanes, n);
    addLaneSums (loop.right, rightLanes, numLanes, n);
}

// The unison voices from firstVoice on that one group of Lanes holds.
template <typename Lanes>
void WavetableVoiceOsc::renderUnison (const VoiceLoop& loop, const SpanValues& values, int firstVoice, bool adds,
                                      float* left, float* right, int n) noexcept
{
    using L = pyx::simd::Lanes<Lanes>;
    constexpr auto numLanes = L::count;
    const auto gain = 1.0f / std::sqrt ((float) numVoices);
    const auto* firstFrame = table->getLevels().getReadPointer (0);
    std::array<float, (size_t) numLanes> position {}, increment {}, voicePan {}, gains {}, leftGains {}, rightGains {};
    VoiceGroup<Lanes> group;

    for (int l = 0; l < numLanes; ++l)
    {
        const auto v = firstVoice + l;
        const bool sounds = v < numVoices;
        const auto lane = (size_t) l;

        // With an odd count other than nine the last voice sits in the centre.
        voicePan[lane] = (! sounds || (numVoices % 2 == 1 && numVoices != maxUnisonVoices && v == numVoices - 1))
                           ? 0.5f
                           : voicePans[(size_t) v];
        position[lane] = sounds ? positions[(size_t) v] : 0.0f;
        increment[lane] = sounds ? increments[(size_t) v] : 0.0f;
        gains[lane] = sounds ? gain : 0.0f;
        group.frame[lane] = frames[sounds ? (size_t) v : 0];
        group.frameOffset[lane] = (int32_t) (table->getLevels().getReadPointer (group.frame[lane]) - firstFrame);

        const auto pan = values.pan.first;
        const auto stereo = exactPanGains (juce::jlimit (0.0f, 1.0f, pan + (voicePan[lane] - pan) * values.width.first));
        leftGains[lane] = stereo.left;
        rightGains[lane] = stereo.right;
    }

    group.position = L::load (position.data());
    group.increment = L::load (increment.data());
    group.voicePan = L::load (voicePan.data());
    group.gain = L::load (gains.data());
    group.leftGain = L::load (leftGains.data());
    group.rightGain = L::load (rightGains.data());

    withFlags ([&] (auto pulse, auto sync, auto phaseVaries, auto panVaries, auto pitchVaries)
    {
        renderUnisonGroup<Lanes, decltype (pulse)::value, decltype (sync)::value, decltype (phaseVaries)::value,
                          decltype (panVaries)::value, decltype (pitchVaries)::value> (loop, group, firstVoice == 0, adds, left, right, n);
    }, values.pulse, values.syncActive, loop.phaseVaries, values.panVaries, values.pitchVaries);

    L::store (group.position, position.data());

    for (int v = firstVoice; v < juce::jmin (numVoices, firstVoice + numLanes); ++v)
    {
        positions[(size_t) v] = position[(size_t) (v - firstVoice)];
        frames[(size_t) v] = group.frame[(size_t) (v - firstVoice)];
    }
}

// One group of unison voices over the span, added into or stored in a lane
// of left and right per voice and sample. The first group's first voice chooses the band level at the start of every
// interval while pitch, phase, pulse width or sync vary (else once, at the
// span's start) from its instantaneous frequency; every voice plays the
// level chosen for the interval.
template <typename Lanes, bool pulse, bool sync, bool phaseVaries, bool panVaries, bool pitchVaries>
PYX_KERNEL_WITH_AVX2 void WavetableVoiceOsc::renderUnisonGroup (const VoiceLoop& shared, VoiceGroup<Lanes>& group, bool choosesLevel, bool adds,
                                                                float* left, float* right, int n) noexcept
{
    using namespace pyx::simd;
    using L = pyx::simd::Lanes<Lanes>;
    using Ints = typename L::Ints;
    constexpr auto numLanes = L::count;

    // Local copies, which the output stores cannot alias.
    const auto loop = shared;
    const auto morphOffset = morphVelocityAmount;
    const auto size = table->getFrameSize();
    const auto length = (float) size;
    const auto maxIncrement = length * 0.5f;
    const auto lastFrame = table->getNumFrames() - 1;
    const auto firstIncrement = increments[0];
    const auto* firstFrame = loop.levels->getReadPointer (0);
    const Lanes lengths (length), inverseLengths (1.0f / length), maxIncrements (maxIncrement);
    const Lanes steadyPhase (loop.firstPhase);

    auto position = group.position;
    const auto increment = group.increment;
    const auto steadyStep = min (maxIncrements, increment * Lanes (loop.ratio[0]));
    auto frameOffsets = group.frameOffset;
    auto* levels = spanLevels.get();
    BandLevel level;
    Ints readOffsets;
    Lanes leftScale, rightScale, outScale, rp;
    auto leadPosition = 0.0f; // the first voice's read position at the previous sample

    for (int first = 0; first < n; first += levelInterval)
    {
        const auto end = juce::jmin (n, first + levelInterval);

        for (int i = first; i < end; ++i)
        {
            // The phase advances; a voice that wraps takes the frame the morph points at.
            if constexpr (pitchVaries)
                position = position + min (maxIncrements, increment * Lanes (loop.ratio[i]));
            else
                position = position + steadyStep;

            const auto wrapped = position >= lengths;

            if (any (wrapped))
            {
                const auto lanes = laneBits (wrapped);
                const auto frame = juce::jlimit (0, lastFrame, juce::roundToInt ((loop.morph[i] + morphOffset) * (float) lastFrame));
                const auto frameOffset = (int32_t) (loop.levels->getReadPointer (frame) - firstFrame);

                for (size_t l = 0; l < (size_t) numLanes; ++l)
                {
                    if ((lanes & (1 << l)) != 0)
                    {
                        group.frame[l] = frame;
                        frameOffsets[l] = frameOffset;
                    }
                }

                readOffsets = L::load (frameOffsets.data()) + Ints (level.offset);
                position = position - where (wrapped, lengths);
            }

            if constexpr (phaseVaries)
            {
                rp = wrapIntoCycle (Lanes (loop.phase[i]) + position, lengths, inverseLengths);
            }
            else
            {
                rp = steadyPhase + position;
                rp = rp - where (rp >= lengths, lengths);
            }

            // The interval's band level, chosen from the lead voice or read.
            if (i == first)
            {
                auto& chosen = levels[first / levelInterval];

                if (! choosesLevel)
                {
                    level = chosen;
                }
                else if (first == 0 || loop.levelVaries)
                {
                    // At the span's start the phase is taken as unchanged.
                    auto delta = first == 0 ? juce::jmin (maxIncrement, firstIncrement * loop.ratio[0]) : firstLane (rp) - leadPosition;

                    if (delta > maxIncrement)
                        delta -= length;
                    else if (delta < -maxIncrement)
                        delta += length;

                    const auto shaping = (pulse ? loop.warp[first] : 1.0f) * (sync ? loop.syncRatio[first] : 1.0f);
                    level = chooseBandLevel (std::abs (delta) / tableRatio * shaping, loop.fmActive, size + 1);
                    chosen = level;
                }
                else
                {
                    chosen = level;
                }

                readOffsets = L::load (frameOffsets.data()) + Ints (level.offset);
                outScale = group.gain * Lanes (level.weight);
                leftScale = outScale * group.leftGain;
                rightScale = outScale * group.rightGain;
            }

            // The sample: pulse-width warp, sync window, then the table read.
            auto read = rp;
            Lanes amplitude (1.0f);

            if constexpr (pulse)
            {
                read = read * Lanes (loop.warp[i]);
                const auto beyond = read >= lengths;
                amplitude = whereNot (beyond, Lanes (loop.warp[i] == 0.0f ? 0.0f : 1.0f));
                read = whereNot (beyond, read);
            }

            if constexpr (sync)
            {
                std::array<float, (size_t) numLanes> reads {}, gains {};
                L::store (read, reads.data());
                L::store (amplitude, gains.data());

                for (size_t l = 0; l < (size_t) numLanes; ++l)
                {
                    const auto j = (int) reads[l];
                    gains[l] *= fastPow (loop.window[j] + (reads[l] - (float) j) * loop.windowSlope[j], loop.syncAmount[i]);
                }

                amplitude = L::load (gains.data());
                read = wrapIntoCycle (read * Lanes (loop.syncRatio[i]), lengths, inverseLengths);
            }

            const auto whole = truncateToInt (read);
            std::array<int32_t, (size_t) numLanes> at {};
            L::store (whole + readOffsets, at.data());
            Lanes a, b;
            loadPairs (firstFrame, at.data(), a, b);
            auto value = a + (read - toFloat (whole)) * (b - a);

            if constexpr (pulse || sync)
                value = value * amplitude;

            Lanes l, r;

            if constexpr (panVaries)
            {
                const Lanes pan (loop.pan[i]);
                const auto stereo = min (Lanes (1.0f), max (Lanes (0.0f), pan + (group.voicePan - pan) * Lanes (loop.width[i])));
                const auto out = value * outScale;
                l = out * quarterSine (Lanes (1.0f) - stereo);
                r = out * quarterSine (stereo);
            }
            else
            {
                l = value * leftScale;
                r = value * rightScale;
            }

            auto* leftOut = left + numLanes * i;
            auto* rightOut = right + numLanes * i;

            if (adds)
            {
                l = l + L::load (leftOut);
                r = r + L::load (rightOut);
            }

            L::store (l, leftOut);
            L::store (r, rightOut);
        }

        leadPosition = firstLane (rp);
    }

    group.position = position;
    group.frameOffset = frameOffsets;
}

//==============================================================================
// Quarter-octave steps above 20 Hz; without frequency modulation the top
// copy fades out over its step and nothing sounds above it.
WavetableVoiceOsc::BandLevel WavetableVoiceOsc::chooseBandLevel (float frequencyHz, bool fmActive, int stride) const noexcept
{
    const auto steps = std::log (frequencyHz / lowestBandFrequency) / bandStep;

    if (! (steps > -2.0f))
        return { 0, 1.0f };

    const auto level = (int) juce::jmin (steps, 1000.0f);
    const auto topLevel = topBandLevel + (fmActive ? 0 : 1);
    const auto copy = juce::jmin (level + 1, topLevel);
    auto weight = 1.0f;

    if (! fmActive && level >= topBandLevel - 1)
    {
        weight = 0.0f;

        if (level == topBandLevel - 1)
        {
            const auto low = lowestBandFrequency * std::exp2 ((float) (topBandLevel - 1) / 4.0f);
            const auto high = juce::jmin (lowestBandFrequency * std::exp2 ((float) topBandLevel / 4.0f), sampleRate * 0.5f);

            if (high > low)
                weight = std::sqrt (1.0f - juce::jlimit (0.0f, 1.0f, (frequencyHz - low) / (high - low)));
        }
    }

    return { copy * stride, weight };
}

//==============================================================================
// The velocity gain, then the volume. Oscillators 2 and 3 hand their sound
// between the two to the phase-modulation sources; without that, a steady
// velocity gain and the volume take one pass.
void WavetableVoiceOsc::applyGains (const RenderContext& context, int start, int offset, int n) noexcept
{
    auto* left = context.sourceBuffer->getWritePointer (0, start);
    auto* right = context.sourceBuffer->getWritePointer (1, start);
    const auto* volume = volumeGains (context, start, n);
    const bool feedsModulation = context.fmSourceBuffer != nullptr && context.oscIndex > 0;

    if (! velocityGain.isRamping() && ! feedsModulation)
    {
        for (auto* channel : { left, right })
        {
            if (velocityGain.current == 1.0f)
                pyx::vec::multiply (channel, volume, n);
            else
                pyx::vec::scaleThenMultiply (channel, velocityGain.current, volume, n);
        }
        return;
    }

    const auto ramped = velocityGain.run (n, [left, right] (int32_t i, float gain)
    {
        left[i] *= gain;
        right[i] *= gain;
    });

    if (const auto gain = velocityGain.current; ramped < n && gain != 1.0f)
    {
        pyx::vec::scale (left + ramped, gain, n - ramped);
        pyx::vec::scale (right + ramped, gain, n - ramped);
    }

    if (feedsModulation)
        pyx::vec::add (context.fmSourceBuffer->getWritePointer (context.oscIndex - 1, offset), left, right, n);

    pyx::vec::multiply (left, volume, n);
    pyx::vec::multiply (right, volume, n);
}

// The volume of each sample: the block's gain, or, while the volume or its
// envelope holds modulation, the gain with both.
const float* WavetableVoiceOsc::volumeGains (const RenderContext& context, int start, int n) noexcept
{
    const auto& data = *context.data;
    const auto& mixer = context.parameters->mixer;
    const auto* gain = data.gain.getReadPointer (0, start);

    if (! data.active.load (std::memory_order_relaxed))
        return gain;

    const bool volume = mixer.oscGain != nullptr && holdsModulationOver (*mixer.oscGain, start, n);
    const bool envelope = mixer.oscGainEnv != nullptr && holdsModulationOver (*mixer.oscGainEnv, start, n);

    if (! (volume || envelope))
        return gain;

    auto* modulated = work.getWritePointer (scratchChannel);
    pyx::vec::copy (modulated, gain, n);

    if (volume)
        pyx::vec::add (modulated, mixer.oscGain->modulationBuffer.getReadPointer (0, start), n);

    if (envelope)
        pyx::vec::multiply (modulated, mixer.oscGainEnv->modulationBuffer.getReadPointer (0, start), n);

    return modulated;
}

// Into the bypass bus, or split between the two filter inputs by the
// oscillator's filter balance.
void WavetableVoiceOsc::route (const RenderContext& context, int start, int offset, int n) noexcept
{
    const auto& source = *context.sourceBuffer;
    const auto& mixer = context.parameters->mixer;

    if (isOn (*mixer.filterBypass))
    {
        if (context.bypassBus != nullptr)
            for (int channel = 0; channel < 2; ++channel)
                pyx::vec::addFrom (*context.bypassBus, channel, offset, source, channel, start, n);

        return;
    }

    const auto balance = readValue (scratchChannel, context.data->filterRouting, mixer.filter, start, n);
    auto* first = context.filterInputs[0];
    auto* second = context.filterInputs[1];

    if (balance.isConstant())
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            if (second != nullptr)
                pyx::vec::addFrom (*second, channel, offset, source, channel, start, n, balance.first);

            if (first != nullptr)
                pyx::vec::addFrom (*first, channel, offset, source, channel, start, n, 1.0f - balance.first);
        }

        return;
    }

    auto* rest = work.getWritePointer (restChannel);
    pyx::vec::scale (rest, balance.values, -1.0f, n);
    pyx::vec::addScalar (rest, 1.0f, n);

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* in = source.getReadPointer (channel, start);

        if (second != nullptr)
            pyx::vec::addProduct (second->getWritePointer (channel, offset), in, balance.values, n);

        if (first != nullptr)
            pyx::vec::addProduct (first->getWritePointer (channel, offset), in, rest, n);
    }
}
