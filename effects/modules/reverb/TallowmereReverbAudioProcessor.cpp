/*
 * Smears the input through six all-pass diffusers per channel, then feeds it into a tank of two
 * halves that pass their outputs to each other, and builds the stereo output from taps inside both
 * halves. prepareToPlay sizes the lines and must run before any block. processBlock sets the ramp
 * targets and applies settings that are at rest, while processTank takes over whatever is gliding
 * or modulated, sample by sample. Cached "last" values keep gains, shelves and diffuser lengths
 * from being worked out again when nothing moved.
 */
#include "effects/modules/reverb/TallowmereReverbAudioProcessor.h"

#include "engine/modulation/ParameterModulation.h"

#include <cmath>

namespace
{
using Bases = std::array<float, TallowmereReverbAudioProcessor::numDiffusers>;
// Samples at 44.1 kHz before scaling. applySize multiplies them by twice the size, so 158 becomes
// 316 at size 1.
constexpr std::array<Bases, 2> diffuserBases { { { 158, 210, 410, 561, 1087, 117 }, { 164, 225, 421, 556, 1071, 102 } } };
// Each stage's share of the diffusion setting: at 50 % a factor of 0.87 gives a gain of 0.435.
constexpr std::array<Bases, 2> diffuserFactors { { { 1.0f, 0.87f, 0.95f, 0.79f, 0.87f, 0.851f },
                                                   { 1.0f, 0.87f, 0.95f, 0.71f, 0.87f, 0.851f } } };

// Per half (left, right): the tank's lengths at 44.1 kHz and size 1.
struct HalfLengths
{
    // prepareToPlay scales d1 to d4 by the sample rate alone, so the size control leaves them as
    // they are. n2Inner and the n3 lengths follow both size and rate in applySize.
    int d1, d2, d3, d4;
    float n2Inner;
    int n2Outer;
    float n2InnerGain;
    std::array<float, 3> n3;
    float n3OuterGain;
    int n3Depth;
};
constexpr std::array<HalfLengths, 2> halfLengths { {
    { 2, 1055, 344, 1572, 1944.0f, 612, 0.34f, { 750.0f, 816.0f, 1264.0f }, 0.41f, 241 },
    { 1, 1460, 500, 16, 2032.0f, 368, 0.25f, { 1452.0f, 521.0f, 1164.0f }, 0.406f, 300 },
} };

// The output taps at 44.1 kHz, in the order of tapDistances.
constexpr std::array<int, 10> tapBases { 276, 8, 625, 468, 312, 1572, 1, 40, 192, 24 };

// The gain is applied on every crossing between the halves, so it has to stay below 1 for the tail
// to die away.
constexpr float maximumLoopGain = 0.98f;

// The damping shelves: -12 dB (amplitude 0.5), Q 0.7.
constexpr double shelfAmplitude = 0.5;
constexpr double shelfSlopeTerm = 0.70710677 / 0.7;

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode. The plain int casts elsewhere cut the fraction off instead.
int nearest (double x) { return (int) std::nearbyint (x); }
} // namespace

TallowmereReverbAudioProcessor::TallowmereReverbAudioProcessor (FxModule::ParameterBlock& slotParameters)
    : ControlledModule (slotParameters, EffectGainStage::Glide::over256SamplesFromSilence)
{
    decay = addOwnParameter (new FloatParameter ("decay", "Decay", "sec", 0.5f, 15.0f, 2.05f));
    size = addOwnParameter (new FloatParameter ("size", "Size", "x", 0.5f, 2.0f, 1.0f));
    inputDiffusion = addOwnParameter (new FloatParameter ("input_diff", "Input Diffusion", "%", 0.0f, 100.0f, 50.0f));
    // This scales the LFO's output, whatever the ID suggests; the LFO's frequency is fixed in
    // prepareToPlay.
    modulationDepth = addOwnParameter (new FloatParameter ("mod_rate", "Mod Depth", "%", 0.0f, 100.0f, 0.2f));
    highDamping = addOwnParameter (new FloatParameter ("high_damping", "High Damping", "Hz", 500.0f, 20000.0f, 16000.0f));
    lowDamping = addOwnParameter (new FloatParameter ("low_damping", "Low Damping", "Hz", 10.0f, 500.0f, 10.0f));

    // These numbers are the ones passed to control(), holdsModulation() and realValueOf() below,
    // so renumbering here means changing those calls too.
    setUpControls ({ { 1, decay, "Rt60" },
                     { 2, size, "Size" },
                     { 3, inputDiffusion, "Input Diffusion" },
                     { 4, modulationDepth, "Mod Depth" },
                     { 5, highDamping, "Decay High Damping" },
                     { 6, lowDamping, "Decay Low Damping" } });
    startMixAt (0.5f);
    gainStage.setSilenceFloor (FxModule::ParameterBlock::gainFloor);
}

float TallowmereReverbAudioProcessor::loopGain (float decaySeconds, float sizeValue) noexcept
{
    // Longer decay raises the gain and larger size lowers it: 2.05 s at size 1 gives 20 to the
    // power -0.136, about 0.67. At size 1 the cap takes over from roughly 7.1 s; without it 15 s
    // would give about 1.18.
    return juce::jmin (maximumLoopGain, std::pow (20.0f, 0.005f * decaySeconds - 0.3f * sizeValue / decaySeconds));
}

//==============================================================================
void TallowmereReverbAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;
    rateRatio = sampleRate / 44100.0;
    gainStage.prepareToPlay (sampleRate, maximumBlockSize);
    const auto q = rateRatio;

    for (size_t h = 0; h < 2; ++h)
    {
        auto& half = halves[h];
        const auto& lengths = halfLengths[h];
        // The left half reads the right half's last output on the very first sample, so an old
        // value would leak into the new run.
        half.lastOutput = 0.0f;

        for (auto* line : { &half.d1, &half.d2, &half.d3, &half.d4 })
            line->prepare ((int) (0.2 * sampleRate));
        // Cut to a whole number before it becomes a float: 1055 at 48 kHz is 1148.3 and is set as
        // 1148.
        half.d1.setLength ((float) (int) (lengths.d1 * q));
        half.d2.setLength ((float) (int) (lengths.d2 * q));
        half.d3.setLength ((float) (int) (lengths.d3 * q));
        half.d4.setLength ((float) (int) (lengths.d4 * q));

        for (auto* allPass : { &half.allPassA, &half.allPassB })
            allPass->setSize ((int) (0.1 * sampleRate));
        half.allPassA.setDelay ((int) (239 * q));
        half.allPassA.gain = 0.375f;
        half.allPassA.delayedGain = 0.844f;
        half.allPassB.setDelay ((int) (392 * q));
        half.allPassB.gain = 0.312f;
        half.allPassB.delayedGain = 0.906f;

        // One second of room matches the limit in applySize, which keeps the scaled delays at or
        // below the sample rate minus 1.
        half.n2.prepare ((int) sampleRate);
        half.n2.gain = { lengths.n2InnerGain, 0.406f };
        half.n3.prepare ((int) sampleRate);
        half.n3.gain = { 0.25f, 0.25f, lengths.n3OuterGain };

        half.lowShelf.reset();
        half.highShelf.reset();

        for (size_t i = 0; i < (size_t) numDiffusers; ++i)
        {
            auto& diffuser = diffusers[h][i];
            diffuser.setSize ((int) sampleRate);
            // Set here from the remembered scale because applySize skips the diffusers when the
            // scale is unchanged, even if the rate is new. The gain below is restored from
            // lastDiffusion for the same reason.
            diffuser.setDelay ((int) (diffuserBases[h][i] * lastLengthScale * q));
            diffuser.gain = juce::jlimit (0.0f, 1.0f, diffuserFactors[h][i] * lastDiffusion);
        }
    }

    // At least 1: below 44.1 kHz the tap with base 1 would otherwise be cut to 0.
    for (size_t t = 0; t < tapDistances.size(); ++t)
        tapDistances[t] = juce::jmax (1, (int) (tapBases[t] * q));

    lfo.setFrequency (1.3, sampleRate);
    const auto glide = (int) (0.01 * sampleRate);
    // This ramp runs in seconds, while the other five hold normalised values that are converted
    // after each step.
    decayRamp = BlockRamp (glide, realValueOf (1, *decay));
    depthRamp = BlockRamp (glide, control (4).getValue());
    sizeRamp = BlockRamp (glide, control (2).getValue());
    diffusionRamp = BlockRamp (glide, control (3).getValue());
    highDampingRamp = BlockRamp (glide, control (5).getValue());
    lowDampingRamp = BlockRamp (glide, control (6).getValue());

    // No corner can be -1, so both shelves are designed anew for the current sample rate.
    lastHighDamping = lastLowDamping = -1.0f;
    processDamping (realValueOf (5, *highDamping), realValueOf (6, *lowDamping));
    applySize (control (2).getValue());
}

// Takes a normalised size. It relies on rateRatio and the prepared lines, which is why
// prepareToPlay calls it last.
void TallowmereReverbAudioProcessor::applySize (float normalisedSize) noexcept
{
    const auto s = size->normalisedToReal (normalisedSize);
    const auto scale = 2.0f * s;

    if (scale != lastLengthScale)
    {
        lastLengthScale = scale;
        for (size_t h = 0; h < 2; ++h)
            for (size_t i = 0; i < (size_t) numDiffusers; ++i)
                diffusers[h][i].setDelay ((int) (diffuserBases[h][i] * scale * rateRatio));
    }

    for (size_t h = 0; h < 2; ++h)
    {
        auto& half = halves[h];
        const auto& lengths = halfLengths[h];
        const auto last = (int) sampleRate - 1;
        // Scales by size, then by rate: base 1944 at size 1.5 is 2916 samples at 44.1 kHz. The
        // limit keeps the result inside the line.
        const auto scaled = [&] (float base) { return juce::jlimit (0, last, nearest ((double) (base * s) * rateRatio)); };

        half.n2.delay = { scaled (lengths.n2Inner), lengths.n2Outer };
        half.n3.delay = { scaled (lengths.n3[0]), scaled (lengths.n3[1]), scaled (lengths.n3[2]) };
        half.n3.modulationDepth = lengths.n3Depth;
        half.n2.enabled = half.n3.enabled = true;
    }
}

void TallowmereReverbAudioProcessor::processDiffusionGains (float normalised) noexcept
{
    if (normalised == lastDiffusion)
        return;

    lastDiffusion = normalised;
    for (size_t h = 0; h < 2; ++h)
        for (size_t i = 0; i < (size_t) numDiffusers; ++i)
            diffusers[h][i].gain = juce::jlimit (0.0f, 1.0f, diffuserFactors[h][i] * normalised);
}

void TallowmereReverbAudioProcessor::processDamping (float highHertz, float lowHertz) noexcept
{
    // Each shelf is checked by itself, so moving one corner doesn't cost a redesign of the other.
    // Both halves share the same coefficients.
    if (highHertz != lastHighDamping)
    {
        lastHighDamping = highHertz;
        const auto c = GuardedBiquad::highShelf (highHertz, sampleRate, shelfAmplitude, shelfSlopeTerm);
        for (auto& half : halves)
            half.highShelf.setCoefficients (c);
    }

    if (lowHertz != lastLowDamping)
    {
        lastLowDamping = lowHertz;
        const auto c = GuardedBiquad::lowShelf (lowHertz, sampleRate, shelfAmplitude, shelfSlopeTerm);
        for (auto& half : halves)
            half.lowShelf.setCoefficients (c);
    }
}

//==============================================================================
float TallowmereReverbAudioProcessor::glidedAt (BlockRamp& ramp, int number, bool modulated, int i) noexcept
{
    // Steps the ramp, so it must be called once per sample for each control. Modulation is added
    // in normalised units and the sum is held within 0 to 1.
    const auto value = ramp.next();
    return modulated ? juce::jlimit (0.0f, 1.0f, value + pyx::modulation::modulationAt (control (number), i)) : value;
}

float TallowmereReverbAudioProcessor::dampingAt (BlockRamp& ramp, int number, const FloatParameter& corner,
                                                 bool modulated, int i) noexcept
{
    // The glide runs on the normalised value, but modulation is added in hertz, so the limit below
    // is the corner's own range and not 0 to 1.
    const auto hertz = corner.normalisedToReal (ramp.next());
    if (! modulated)
        return hertz;

    const auto offset = corner.normalisedToReal (pyx::modulation::modulationAt (control (number), i));
    return juce::jlimit (corner.getMinimum(), corner.getMaximum(), hertz + offset);
}

// Works in place on one block of input and replaces it with the tank's output. Settings that
// neither glide nor are modulated must already have been applied by processBlock.
void TallowmereReverbAudioProcessor::processTank (float* left, float* right, int numSamples) noexcept
{
    const auto decayModulated = holdsModulation (1, numSamples);
    const auto depthModulated = holdsModulation (4, numSamples);
    const auto sizeModulated = holdsModulation (2, numSamples);
    const auto diffusionModulated = holdsModulation (3, numSamples);
    const auto highModulated = holdsModulation (5, numSamples), lowModulated = holdsModulation (6, numSamples);
    // Decided once per block. A control at rest skips its per-sample work, and its ramp need not
    // be stepped.
    const auto sizeMoves = sizeModulated || sizeRamp.isRamping();
    const auto diffusionMoves = diffusionModulated || diffusionRamp.isRamping();
    const auto dampingMoves = highModulated || lowModulated || highDampingRamp.isRamping() || lowDampingRamp.isRamping();
    // The loop gain uses the size the ramp is heading for, one value for the whole block.
    const auto sizeValue = size->normalisedToReal (sizeRamp.target);
    auto& l = halves[0];
    auto& r = halves[1];
    const auto& tap = tapDistances;

    // One pass through a half: both shelves, then all-passes and delay lines in turn, with the
    // modulation entering at n3. The result is stored for the other half to pick up.
    const auto runHalf = [] (Half& half, float x, float modulation)
    {
        x = half.lowShelf.processSample (half.highShelf.processSample (x));
        x = half.d1.process (half.allPassA.processSample (x));
        x = half.d2.process (half.allPassB.processSample (x));
        x = half.d3.process (half.n2.process (x));
        half.lastOutput = half.d4.process (half.n3.process (x, modulation));
    };

    // The loop gain follows the decay, worked out again only when it moved.
    auto gainDecay = -1.0f, g = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        if (dampingMoves)
            processDamping (dampingAt (highDampingRamp, 5, *highDamping, highModulated, i),
                            dampingAt (lowDampingRamp, 6, *lowDamping, lowModulated, i));
        if (sizeMoves)
            applySize (glidedAt (sizeRamp, 2, sizeModulated, i));
        if (diffusionMoves)
        {
            // Gains are updated before the diffusers run, so each sample uses its own setting.
            // processBlock skips its block-wise diffusion in exactly this case, so the input is
            // never diffused twice.
            processDiffusionGains (glidedAt (diffusionRamp, 3, diffusionModulated, i));
            for (auto& diffuser : diffusers[0])
                left[i] = diffuser.processSample (left[i]);
            for (auto& diffuser : diffusers[1])
                right[i] = diffuser.processSample (right[i]);
        }

        auto t = decayRamp.next();
        if (decayModulated)
            t = juce::jlimit (0.5f, 15.0f, t + decay->normalisedToReal (pyx::modulation::modulationAt (control (1), i)));

        // The depth stays within 0 .. 1, so the modulated read never leaves
        // its line.
        auto depth = depthRamp.next();
        if (depthModulated)
            depth += pyx::modulation::modulationAt (control (4), i);
        // The LFO steps on every sample, even at depth 0, so its phase keeps running while the
        // modulation is inaudible.
        const auto v = lfo.next() * juce::jlimit (0.0f, 1.0f, depth);

        // The decay is never below 0.5, so the starting -1 forces a calculation on the first
        // sample of each block. A steady decay then costs a single power per block.
        if (t != gainDecay)
        {
            gainDecay = t;
            g = loopGain (t, sizeValue);
        }
        // The left half runs first and gets the right half's output from the previous sample,
        // while the right half gets the left's fresh one. Swapping the two calls would change the
        // loop's timing. The modulation has opposite signs, so the halves move against each other.
        const auto fromRight = r.lastOutput;
        runHalf (l, g * fromRight + left[i], v);
        runHalf (r, g * l.lastOutput + right[i], -v);

        // Overwrites the input, so this must follow both runHalf calls. Each side mixes taps from
        // both halves with mixed signs, and the input itself isn't added.
        left[i] = 0.938f * l.d3.tap (tap[0]) - 0.125f * r.d4.tap (tap[1]) - 0.938f * r.d2.tap (tap[2])
                  - 0.438f * r.d3.tap (tap[3]) + 0.438f * l.d3.tap (tap[4]);
        right[i] = 0.125f * l.d4.tap (tap[5]) + 0.938f * l.d2.tap (tap[6]) + 0.438f * l.d3.tap (tap[7])
                   - 0.438f * r.d3.tap (tap[8]) + 0.938f * r.d3.tap (tap[9]);
    }
}

void TallowmereReverbAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();

    // Every control glides to a new setting; size, diffusion and damping are
    // worked out per sample only while they glide or are modulated.
    decayRamp.set (realValueOf (1, *decay));
    depthRamp.set (control (4).getValue());
    sizeRamp.set (control (2).getValue());
    diffusionRamp.set (control (3).getValue());
    highDampingRamp.set (control (5).getValue());
    lowDampingRamp.set (control (6).getValue());

    // Both ramps have to rest, because processDamping takes the two corners together; if either
    // glides, processTank handles both.
    if (! highDampingRamp.isRamping() && ! lowDampingRamp.isRamping())
        processDamping (highDamping->normalisedToReal (highDampingRamp.target), lowDamping->normalisedToReal (lowDampingRamp.target));
    // Applied even if the setting never moved, since modulation in an earlier block may have left
    // the delays at another size.
    if (! sizeRamp.isRamping())
        applySize (sizeRamp.target);

    auto& wet = gainStage.processInput (buffer);
    // With diffusion at rest the whole block can go through one stage after another with fixed
    // gains. This condition is the exact opposite of diffusionMoves in processTank, so one of the
    // two paths always runs.
    if (! holdsModulation (3, numSamples) && ! diffusionRamp.isRamping())
    {
        processDiffusionGains (diffusionRamp.target);
        for (int c = 0; c < 2; ++c)
            for (auto& diffuser : diffusers[(size_t) c])
                diffuser.processBlock (wet.getWritePointer (c), numSamples);
    }

    processTank (wet.getWritePointer (0), wet.getWritePointer (1), numSamples);
    gainStage.processOutput (buffer);
}
