/*
 * Runs a stereo reverb: early reflections tapped from a ring, then a late tail from eight delay
 * lines mixed by a Hadamard transform. The input plus the early signal passes ten diffusers a
 * side, then the late network, and the early signal is added again before a peaking cut.
 * Unmodulated size, decay and shelf controls are applied once per block in processBlock, modulated
 * ones per sample in the late network. Their methods skip a value already cached, so prepareToPlay
 * invalidates the caches to force a recalculation at the new rate.
 */
#include "effects/modules/reverb/FdnAudioProcessor.h"

#include "core/dsp/KernelTargets.h"
#include "core/dsp/VectorOps.h"
#include "engine/modulation/ParameterModulation.h"

#include <algorithm>
#include <cmath>

namespace
{
// Seconds at size 1. The longest right tap, 0.0797 + 0.002 s, reaches 0.4085 s at size 5, inside
// the half-second ring.
constexpr std::array<float, FdnAudioProcessor::numEarlyTaps> earlyTapTimes {
    0.0043f, 0.0215f, 0.0225f, 0.0268f, 0.027f,  0.0298f, 0.0458f, 0.0485f, 0.0572f,
    0.0587f, 0.0595f, 0.0612f, 0.0707f, 0.0708f, 0.0726f, 0.0741f, 0.0753f, 0.0797f
};
constexpr std::array<float, FdnAudioProcessor::numEarlyTaps> earlyTapRightOffsets {
    0.001f, 0.001f, 0.001f, 0.001f, 0.002f,  -0.001f, 0.001f, -0.001f, 0.001f,
    -0.001f, -0.002f, 0.001f, -0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.002f
};
constexpr std::array<float, FdnAudioProcessor::numEarlyTaps> earlyTapGains {
    0.841f, 0.504f, 0.491f, 0.379f, 0.38f,  0.346f, 0.289f, 0.272f, 0.192f,
    0.193f, 0.217f, 0.181f, 0.18f,  0.181f, 0.176f, 0.142f, 0.167f, 0.134f
};
constexpr std::array<float, FdnAudioProcessor::numEarlyTaps> earlyTapRightGainOffsets {
    0.001f, 0.002f, -0.002f, 0.003f, -0.08f, 0.0f,  0.001f,  -0.001f, 0.001f,
    -0.001f, 0.0f,  0.014f,  0.012f, -0.015f, 0.01f, -0.011f, 0.001f, -0.001f
};
constexpr std::array<std::array<int, FdnAudioProcessor::numDiffusers>, 2> diffuserTimes { {
    { 617, 535, 434, 347, 218, 162, 144, 122, 109, 74 },
    { 603, 547, 416, 364, 236, 162, 140, 131, 111, 79 },
} };
// Seconds for one whole pass of a line at size 1, its all-pass included; processLateLines takes
// the all-pass time off the delay.
constexpr std::array<float, FdnAudioProcessor::numLines> lateLineTimes {
    0.192303f, 0.210389f, 0.127837f, 0.256891f, 0.184713f, 0.201531f, 0.134134f, 0.265124f
};
constexpr std::array<float, FdnAudioProcessor::numLines> lateAllPassTimes {
    0.020346f, 0.024421f, 0.031604f, 0.027333f, 0.022904f, 0.029291f, 0.023458f, 0.019123f
};
constexpr std::array<double, 4> lfoRates { 1.54, 0.88, 1.0, 1.43 };

constexpr int lineModulationDepth = 30;
constexpr float lineAllPassGain = 0.6f;
constexpr float diffuserGain = 0.78f;
constexpr float lateLevel = 0.2f;

// The shelves' amplitude (-6 dB) and their slope term 2·√A.
constexpr double shelfAmplitude = 0.70710677;
constexpr double shelfSlopeTerm = 2.0 * 0.8408964;
} // namespace

FdnAudioProcessor::FdnAudioProcessor (FxModule::ParameterBlock& slotParameters) : ControlledModule (slotParameters)
{
    rt60 = addOwnParameter (new FloatParameter ("fdn_rt60", "Reverb RT60", "sec", 0.1f, 25.0f, 2.05f));
    rt60->setSkewForCentre (2.0f);
    earlySize = addOwnParameter (new FloatParameter ("fdn_early_size", "Reverb ER Size", "x", 0.1f, 5.0f, 1.0f));
    earlyLateMix = addOwnParameter (new FloatParameter ("fdn_early_late", "Reverb Early/Late Mix", "%", 0.0f, 100.0f, 50.0f));
    lfoAmount = addOwnParameter (new FloatParameter ("fdn_lfo_amount", "Reverb LFO Amount", "%", 0.0f, 100.0f, 20.0f));
    lowShelfCutoff = addOwnParameter (new FloatParameter ("fdn_low_shelf_cutoff", "Reverb Low Shelf Cutoff", "Hz", 10.0f, 8000.0f, 50.0f));
    lowShelfCutoff->setSkewForCentre (160.0f);
    highShelfCutoff = addOwnParameter (new FloatParameter ("fdn_high_shelf_cutoff", "Reverb High Shelf Cutoff", "Hz", 1250.0f, 20000.0f, 15000.0f));
    highShelfCutoff->setSkewForCentre (5000.0f);
    // Only its range is used: processSize maps control 2 through it as well, so one control sets
    // both sizes. At a normalised 0.5 the early size is 2.55 and the late size 0.55.
    lateSize = addOwnParameter (new FloatParameter ("fdn_late_size", "Reverb Late Size", {}, 0.1f, 1.0f, 0.7f));

    setUpControls ({ { 1, rt60, "Reverb RT60" },
                     { 2, earlySize, "Reverb Late Size" },
                     { 3, earlyLateMix, "Reverb Early/Late Mix" },
                     { 4, lfoAmount, "Reverb LFO Amount" },
                     { 5, lowShelfCutoff, "Reverb Low Shelf Cutoff" },
                     { 6, highShelfCutoff, "Reverb High Shelf Cutoff" } });
    startMixAt (0.5f);
    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);

    for (int i = 0; i < numEarlyTaps; ++i)
    {
        earlyLeftGain[(size_t) i] = earlyTapGains[(size_t) i];
        earlyRightGain[(size_t) i] = earlyTapGains[(size_t) i] + earlyTapRightGainOffsets[(size_t) i];
    }
}

double FdnAudioProcessor::getTailLengthSeconds() const
{
    // The feedback gains are set for 60 dB of decay per RT60, so two of them cover about 120 dB:
    // 4.1 s at the default 2.05 s.
    return 2.0 * realValueOf (1, *rt60);
}

//==============================================================================
void FdnAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);
    earlyBuffer.setSize (2, maximumBlockSize);
    earlyBuffer.clear();

    earlyRingLength = juce::roundToInt (0.5 * sampleRate);
    earlyRing.setSize (2, earlyRingLength);
    earlyRing.clear();
    earlyWrite = 0;
    processEarlyTaps();

    // An all-pass of 4 octaves' bandwidth at 150 Hz smears the early pattern.
    const auto w = 942.47784f / (float) sampleRate;
    // 1.3862944 is 2·ln 2, that is ln 2 / 2 times the four octaves; w is 2π·150 over the rate.
    const auto alpha = std::sin (w) * std::sinh (1.3862944f * w / std::sin (w));
    const auto b0 = (1.0 - alpha) / (1.0 + alpha), b1 = -2.0 * std::cos (w) / (1.0 + alpha);
    for (auto& section : earlyAllPass)
        section.setCoefficients ({ b0, b1, 1.0, 1.0, b1, b0 });

    for (size_t side = 0; side < 2; ++side)
    {
        for (size_t i = 0; i < (size_t) numDiffusers; ++i)
        {
            auto& diffuser = diffusers[side][i];
            diffuser.setSize ((int) (0.02 * sampleRate));
            // At 48 kHz the longest delay, 617, becomes 671 samples of the 960 set aside by the 20
            // ms size.
            diffuser.setDelay ((int) ((float) diffuserTimes[side][i] / 44100.0f * (float) sampleRate));
            diffuser.gain = diffuserGain;
        }
    }

    for (size_t i = 0; i < (size_t) numLines; ++i)
    {
        lines[i].prepare ((int) (0.2 * sampleRate));
        // Room for the longest all-pass plus its modulated read: at 48 kHz and size 1, 1516
        // samples of 1680.
        lineAllPasses[i].setSize ((int) (0.035 * sampleRate));
        lineAllPasses[i].gain = lineAllPassGain;
    }

    // Normalised values lie in 0 .. 1, so -1 matches none and both methods below must recalculate
    // for the new rate. processSize first works the late lines out with the decay still unset;
    // processDecay then replaces those gains with the right ones.
    cachedSize = cachedDecay = -1.0f;
    processSize (control (2).getValue());
    processDecay (control (1).getValue());

    for (size_t i = 0; i < lfos.size(); ++i)
        lfos[i].setFrequency (lfoRates[i], sampleRate);

    cachedLowShelf = cachedHighShelf = -1.0f;
    processLowShelves (control (5).getValue());
    processHighShelves (control (6).getValue());

    // A -3 dB peaking cut at 2700 Hz, Q 0.707.
    {
        const auto wp = 16964.600329384884 / sampleRate;
        // The amplitude 0.8413951 is the square root of the -3 dB gain, since the section's gain
        // at the centre is A squared, about 0.708.
        const auto a = std::sin (wp) * 0.5 / 0.707, A = 0.8413951;
        const auto a0 = 1.0 + a / A;
        for (auto& section : outputPeak)
            section.setCoefficients ({ 1.0 + a * A, -2.0 * std::cos (wp), 1.0 - a * A, a0, -2.0 * std::cos (wp), 1.0 - a / A });
    }

    lfoAmountRamp = BlockRamp ((int) (0.1 * sampleRate), control (4).getValue());
}

// A prepare clears the lines and all-passes; the tank's sections keep their states.
void FdnAudioProcessor::clearSignalState() noexcept
{
    for (auto* sections : { &earlyAllPass, &outputPeak })
        for (auto& section : *sections)
            section.reset();

    for (auto* shelves : { &lowShelves, &highShelves })
        for (auto& shelf : *shelves)
            shelf.reset();
}

//==============================================================================
void FdnAudioProcessor::processSize (float normalised) noexcept
{
    // While the control is modulated this runs for each sample, and the exact comparison avoids
    // recalculating the taps and the eight gains when the value stands still.
    if (normalised == cachedSize)
        return;

    cachedSize = normalised;
    earlySizeInUse = earlySize->normalisedToReal (normalised);
    lateSizeInUse = lateSize->normalisedToReal (normalised);
    processEarlyTaps();
    processLateLines();
}

void FdnAudioProcessor::processDecay (float normalised) noexcept
{
    if (normalised == cachedDecay)
        return;

    cachedDecay = normalised;
    processLateLines();
}

void FdnAudioProcessor::processEarlyTaps() noexcept
{
    const auto clampToRing = [this] (double d) { return juce::jlimit (0, juce::jmax (0, earlyRingLength - 1), (int) std::floor (d)); };

    for (size_t i = 0; i < (size_t) numEarlyTaps; ++i)
    {
        // At 48 kHz and size 1 the first tap lies 206 samples back on the left (0.0043 s) and 254
        // on the right (0.0053 s).
        earlyLeftDistance[i] = clampToRing ((double) earlyTapTimes[i] * sampleRate * earlySizeInUse);
        earlyRightDistance[i] = clampToRing (((double) earlyTapTimes[i] + earlyTapRightOffsets[i]) * sampleRate * earlySizeInUse);
    }
}

void FdnAudioProcessor::processLateLines() noexcept
{
    const auto rt = juce::jmax (0.1f, rt60->normalisedToReal (cachedDecay));
    const auto size = lateSizeInUse;
    const auto rate = (float) sampleRate;

    for (size_t i = 0; i < (size_t) numLines; ++i)
    {
        const auto g = lateLineTimes[i], h = lateAllPassTimes[i];
        // A signal that circulates for rt seconds falls by 60 dB, and one pass of g · size seconds
        // gets its share as the power of ten. The factor 0.35355338 is 1 / √8 and cancels the gain
        // of the unscaled Hadamard mix. For g = 0.192303, size 1 and 2 s this is 0.515 · 0.3536 =
        // 0.182.
        lines[i].feedbackGain = std::pow (10.0f, -3.0f * g * size / rt) * 0.35355338f;
        // The all-pass delay comes off the line, so both together last g · size and agree with the
        // gain above.
        lines[i].setLength ((g - h) * rate * size);
        lineAllPasses[i].setDelay ((int) (h * rate * size));
        lineAllPasses[i].gain = lineAllPassGain;
        lineAllPasses[i].modulationDepth = lineModulationDepth;
    }
}

void FdnAudioProcessor::processLowShelves (float normalised) noexcept
{
    processShelves (normalised, cachedLowShelf, *lowShelfCutoff, GuardedBiquad::lowShelf, lowShelves);
}

void FdnAudioProcessor::processHighShelves (float normalised) noexcept
{
    processShelves (normalised, cachedHighShelf, *highShelfCutoff, GuardedBiquad::highShelf, highShelves);
}

void FdnAudioProcessor::processShelves (float normalised, float& cache, const FloatParameter& corner, Design design,
                                        std::array<GuardedBiquad, numLines>& shelves) noexcept
{
    if (normalised == cache)
        return;

    cache = normalised;
    // One design serves all eight shelves. The late network relies on that, since it filters every
    // lane with the coefficients of the first shelf.
    const auto c = design (corner.normalisedToReal (normalised), sampleRate, shelfAmplitude, shelfSlopeTerm);
    for (auto& shelf : shelves)
        shelf.setCoefficients (c);
}

//==============================================================================
// Tap by tap over the block: each adds its gain times the input delayed by
// its distance, taken from the ring for the samples before the block and from
// the block itself after (a distance of 0 reads the slot a whole ring back).
// The ring takes the block once every tap has read it.
void FdnAudioProcessor::processEarlyReflections (const float* const* input, int numSamples) noexcept
{
    const std::array<const std::array<int, numEarlyTaps>*, 2> distances { &earlyLeftDistance, &earlyRightDistance };
    const std::array<const std::array<float, numEarlyTaps>*, 2> gains { &earlyLeftGain, &earlyRightGain };
    const auto length = earlyRingLength;

    // A block longer than the ring is cut into pieces of at most one ring, so that the two-part
    // reads and writes below need to wrap only once. The ring must have a length above zero, which
    // prepareToPlay gives it.
    for (int start = 0; start < numSamples; start += length)
    {
        const auto n = std::min (length, numSamples - start);

        for (size_t c = 0; c < 2; ++c)
        {
            auto* ring = earlyRing.getWritePointer ((int) c);
            const auto* in = input[c] + start;
            auto* out = earlyBuffer.getWritePointer ((int) c) + start;
            pyx::vec::clear (out, n);

            for (size_t t = 0; t < (size_t) numEarlyTaps; ++t)
            {
                const auto gain = (*gains[c])[t];
                const auto distance = (*distances[c])[t] == 0 ? length : (*distances[c])[t];
                // With a distance of 206 and 512 samples, the first 206 outputs read the ring and
                // the other 306 read the block from its start.
                const auto fromRing = std::min (distance, n);
                auto r = earlyWrite - distance;
                if (r < 0)
                    r += length;

                // With the write position at 100, a ring of 24000 and a distance of 206, r is
                // 23894: 106 samples come from the end of the ring and 100 from its start.
                const auto beforeWrap = std::min (fromRing, length - r);
                pyx::vec::addScaled (out, ring + r, gain, beforeWrap);
                pyx::vec::addScaled (out + beforeWrap, ring, gain, fromRing - beforeWrap);
                pyx::vec::addScaled (out + fromRing, in, gain, n - fromRing);
            }

            const auto beforeWrap = std::min (n, length - earlyWrite);
            pyx::vec::copy (ring + earlyWrite, in, beforeWrap);
            pyx::vec::copy (ring, in + beforeWrap, n - beforeWrap);
        }

        // Moves on only after both channels, which share one write position.
        earlyWrite = (earlyWrite + n) % length;
    }

    GuardedBiquad::processStereo (earlyAllPass, earlyBuffer.getWritePointer (0), earlyBuffer.getWritePointer (1), numSamples);
}

// The all-passes' read offsets over a stretch of the block: 1 - l or 1 + l
// per line, l being the LFO depth times its LFO.
void FdnAudioProcessor::processLineOffsets (int start, int n, bool lfoModulated, LineOffsets& offsets) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        // The depth stays within one LFO swing either way, so every read stays
        // inside its all-pass line.
        auto a = lfoAmountRamp.next();
        if (lfoModulated)
            a += pyx::modulation::modulationAt (control (4), start + i);
        a = juce::jlimit (-1.0f, 1.0f, a);

        // Each LFO advances once per sample, even when the depth is 0, so its phase keeps running.
        const std::array<float, 4> l { a * lfos[0].next(), a * lfos[1].next(), a * lfos[2].next(), a * lfos[3].next() };
        // Paired lines get opposite shifts: a depth of 0.2 and an LFO at 0.5 give 0.9 and 1.1.
        offsets[(size_t) i] = { 1 - l[0], 1 + l[0], 1 - l[1], 1 + l[1], 1 + l[2], 1 - l[2], 1 + l[3], 1 - l[3] };
    }
}

namespace
{
using pyx::simd::Float8;

// The 8-point Hadamard transform of the lines, in three butterfly stages
// (within pairs, within fours, across the fours). Each lane adds its partner
// where it takes the first of the two and its partner minus itself where it
// takes the second: p + q and p - q, as the butterflies would one by one.
PYX_LANES_INLINE Float8 hadamard (Float8 y) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    using Vector = pyx::simd::Float8Vector;
    // Lane 0 becomes y1 + y0 and lane 1 becomes y0 - y1; the next two stages do the same over
    // distances of 2 and 4.
    y = Float8 (__builtin_shufflevector (y.v, y.v, 1, 0, 3, 2, 5, 4, 7, 6) + y.v * Vector { 1, -1, 1, -1, 1, -1, 1, -1 });
    y = Float8 (__builtin_shufflevector (y.v, y.v, 2, 3, 0, 1, 6, 7, 4, 5) + y.v * Vector { 1, 1, -1, -1, 1, 1, -1, -1 });
    return Float8 (__builtin_shufflevector (y.v, y.v, 4, 5, 6, 7, 0, 1, 2, 3) + y.v * Vector { 1, 1, 1, 1, -1, -1, -1, -1 });
#else
    float x[8];
    y.store (x);
    for (size_t half = 1; half < 8; half *= 2)
        for (size_t i = 0; i < 8; i += 2 * half)
            for (size_t j = i; j < i + half; ++j)
            {
                const auto p = x[j], q = x[j + half];
                x[j] = p + q;
                x[j + half] = p - q;
            }
    return Float8::load (x);
#endif
}

// The inputs on the lines: left, left, -left, -left, right, -right, right, -right.
PYX_LANES_INLINE Float8 lineInputs (float left, float right) noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    return Float8 (pyx::simd::Float8Vector { left, left, -left, -left, right, -right, right, -right });
#else
    return { pyx::simd::Float4::fromLanes (left, left, -left, -left), pyx::simd::Float4::fromLanes (right, -right, right, -right) };
#endif
}
} // namespace

// The eight lines run side by side in lanes: their all-passes and delays as
// banks (read again when a modulated size or decay moves them), and their
// shelves, which share their coefficients, with the states in lanes.
// Everything goes back to the lines at the end of the block. Built for AVX2
// as well, where the eight lanes fill one register.
PYX_KERNEL_WITH_AVX2 void FdnAudioProcessor::processLateNetwork (float* left, float* right, int numSamples) noexcept
{
    using Lanes = pyx::simd::Lanes<Float8>;

    const auto sizeModulated = holdsModulation (2, numSamples);
    const auto decayModulated = holdsModulation (1, numSamples);
    const auto lfoModulated = holdsModulation (4, numSamples);
    const auto lowModulated = holdsModulation (5, numSamples);
    const auto highModulated = holdsModulation (6, numSamples);

    std::array<ModulatedAllPassFilter*, numLines> allPassLines;
    std::array<FdnDelayLine*, numLines> delayLines;
    std::array<std::array<float, numLines>, 4> states;
    for (size_t i = 0; i < (size_t) numLines; ++i)
    {
        allPassLines[i] = &lineAllPasses[i];
        delayLines[i] = &lines[i];
        // Turns the states round, so that each row holds one state of all eight shelves and loads
        // as one vector.
        states[0][i] = lowShelves[i].s1;
        states[1][i] = lowShelves[i].s2;
        states[2][i] = highShelves[i].s1;
        states[3][i] = highShelves[i].s2;
    }

    ModulatedAllPassFilter::Bank<Float8> allPasses (allPassLines.data());
    FdnDelayLine::Bank<Float8> delays (delayLines.data());
    std::array<Float8, 4> shelfStates;
    for (size_t s = 0; s < 4; ++s)
        shelfStates[s] = Lanes::load (states[s].data());

    LineOffsets offsets;
    for (int start = 0; start < numSamples; start += lineOffsetStretch)
    {
        const auto n = std::min (lineOffsetStretch, numSamples - start);
        processLineOffsets (start, n, lfoModulated, offsets);

        for (int i = 0; i < n; ++i)
        {
            const auto k = start + i;
            if (sizeModulated)
                processSize (normalisedAt (2, k));
            if (decayModulated)
                processDecay (normalisedAt (1, k));
            if (sizeModulated || decayModulated)
            {
                // The methods above write to the lines, while the banks run on settings they have
                // read, so they must read again before this sample's tick.
                allPasses.readSettings();
                delays.readSettings();
            }

            // The loop closes here: the last delay outputs plus the new input go through the
            // all-passes and the mix, then the shelves, and back into the delays. The input is
            // read before left[k] and right[k] are overwritten below.
            const auto y = hadamard (allPasses.tick (delays.lastOutputs + lineInputs (left[k], right[k]),
                                                     Lanes::load (offsets[(size_t) i].data())));

            if (lowModulated)
                processLowShelves (normalisedAt (5, k));
            if (highModulated)
                processHighShelves (normalisedAt (6, k));

            const auto shelved = lowShelves[0].processLanes (y, shelfStates[0], shelfStates[1]);
            const auto out = highShelves[0].processLanes (shelved, shelfStates[2], shelfStates[3]);
            delays.tick (out);

            std::array<float, numLines> z;
            Lanes::store (out, z.data());
            // Taps the signal that enters the delays: the first four lines make the left side, the
            // other four the right, with two plus and two minus signs each.
            left[k] = z[0] - z[1] + z[2] - z[3];
            right[k] = z[4] + z[5] - z[6] - z[7];
        }
    }

    // The lanes worked on copies, so without these steps the next block would resume from the old
    // states.
    allPasses.save();
    delays.save();
    for (size_t s = 0; s < 4; ++s)
        Lanes::store (shelfStates[s], states[s].data());

    for (size_t i = 0; i < (size_t) numLines; ++i)
    {
        lowShelves[i].s1 = states[0][i];
        lowShelves[i].s2 = states[1][i];
        highShelves[i].s1 = states[2][i];
        highShelves[i].s2 = states[3][i];
    }
}

void FdnAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();

    // Also brings a control back to its own value in the first block after its modulation ends,
    // when the cache still holds the last modulated one.
    if (! holdsModulation (2, numSamples))
        processSize (control (2).getValue());
    if (! holdsModulation (1, numSamples))
        processDecay (control (1).getValue());
    if (! holdsModulation (5, numSamples))
        processLowShelves (control (5).getValue());
    if (! holdsModulation (6, numSamples))
        processHighShelves (control (6).getValue());
    lfoAmountRamp.set (control (4).getValue());

    auto& wet = gainStage.processInput (buffer);
    // The last argument reuses the memory from prepareToPlay, so a block within the prepared size
    // does not allocate.
    earlyBuffer.setSize (2, numSamples, false, false, true);
    // Uses the tap distances as they stand now; a modulated size moves them later, in the late
    // network, so they count from the next block on.
    processEarlyReflections (wet.getArrayOfReadPointers(), numSamples);

    // Early level: the early reflections give way to the late tail as the
    // mix rises.
    const auto mix = control (3).getValue();
    // At an unmodulated mix of 0.25 the early signal is scaled by 0.75 and the late tail further
    // down by 0.2 · 0.25 = 0.05.
    const auto mixModulated = holdsModulation (3, numSamples);
    for (int c = 0; c < 2; ++c)
    {
        auto* early = earlyBuffer.getWritePointer (c);
        if (mixModulated)
            for (int k = 0; k < numSamples; ++k)
                early[k] *= (1.0f - mix) - pyx::modulation::modulationAt (control (3), k);
        else
            pyx::vec::scale (early, 1.0f - mix, numSamples);
    }

    for (int c = 0; c < 2; ++c)
    {
        auto* late = wet.getWritePointer (c);
        // The tail is fed by the input and the scaled early signal, so at full mix the input still
        // drives it.
        pyx::vec::add (late, earlyBuffer.getReadPointer (c), numSamples);
        for (auto& diffuser : diffusers[(size_t) c])
            diffuser.processBlock (late, numSamples);
    }

    processLateNetwork (wet.getWritePointer (0), wet.getWritePointer (1), numSamples);

    for (int c = 0; c < 2; ++c)
    {
        auto* out = wet.getWritePointer (c);
        // The network has replaced the input with the tail in place, so here the buffer holds only
        // the tail; the early signal joins at the level set above.
        pyx::vec::scale (out, lateLevel * mix, numSamples);
        pyx::vec::add (out, earlyBuffer.getReadPointer (c), numSamples);
    }
    GuardedBiquad::processStereo (outputPeak, wet.getWritePointer (0), wet.getWritePointer (1), numSamples);

    gainStage.processOutput (buffer);
}
