/*
 * Each sample passes through ten voices: a voice reads the long line of its side, feeds a short
 * ring read at an LFO-swept delay, and is summed into the output. Both kinds of line are written
 * at falling indices, so a higher offset from the write index is an older sample. Row changes are
 * turned into coefficients before a call's loop, which then crossfades each voice from its current
 * read index to its next one. All voices share the two write indices, which move once per sample
 * after the last voice has read.
 */
#include "effects/rack/algorithms/EffectDecaMod.h"

#include <cmath>

using namespace pyx::fx;

namespace
{
// The masks wrap indices only because both sizes are powers of two: index -1 becomes 524287 here,
// so the falling indices need no branch.
constexpr int preDelayMask = EffectDecaMod::preDelaySize - 1;
constexpr int shortMask = EffectDecaMod::shortLineSize - 1;
// The swept target adds 1 and the interpolation reads one slot further, so the largest offset is
// 4095, the last one in the ring.
constexpr float shortDelayLimit = 4093.0f;

int sideOf (int voice) { return voice < EffectDecaMod::voicesPerSide ? 0 : 1; }
// Voice 7, for example, is on side 1 at place 2, the mirror of voice 2.
int placeOf (int voice) { return voice % EffectDecaMod::voicesPerSide; }
} // namespace

EffectDecaMod::EffectDecaMod()
    : preDelayLines ((size_t) (2 * preDelaySize), 0.0f), voices ((size_t) numVoices)
{
    addRangedParameter ("Min delay", sampleTime, milliseconds, 0, shortLineSize, 0.05f);
    addRangedParameter ("Amount", sampleTime, milliseconds, 0, shortLineSize, 0.12f);
    addParameter ("Rate", 2, 0.3f);
    addParameter ("Feedback", 5, 0.6f);
    // The calls follow the order of Row: this row is rateVariationRow, and the next one with the
    // same name is delayVariationRow.
    addParameter ("Variations", 4, 0.0f);
    addParameter ("Variations", 4, 0.0f);
    addRangedParameter ("Pre-delay", sampleTime, milliseconds, 0, preDelaySize, 0.12f);
    addParameter ("Dry/Wet", 4, 0.5f);

    description = { "Deca Mod", "Modulation", "DEMO", 3, midnightOf (2014, 10, 26) };
    random.setSeedRandomly();
}

// Clears every line; the LFOs start at random phases between 0 and 2 radians.
void EffectDecaMod::reset()
{
    std::fill (preDelayLines.begin(), preDelayLines.end(), 0.0f);
    preDelayWrite = 0;
    shortWrite = shortLineSize - 1;

    for (auto& voice : voices)
    {
        voice.current = voice.next = voice.length & preDelayMask;
        voice.shortLine.fill (0.0f);
        // Voices with equal rates would otherwise sweep in step and, at equal pre-delays, sound as
        // one.
        voice.phase = 2.0f * random.nextFloat();
        voice.smoother = 0.0f;
    }
}

// Lengths f * 10^(s * (place - 2) / 4) from f = norm^3 * 524287; each voice
// heads for its new read index, reached over the next call.
void EffectDecaMod::updatePreDelays() noexcept
{
    const auto base = std::pow (getNormalisedValue (preDelayRow), 3.0f) * (float) preDelayMask;
    const auto spread = getNormalisedValue (delayVariationRow);

    for (int m = 0; m < numVoices; ++m)
    {
        auto& voice = voices[(size_t) m];
        // At a normalised pre-delay of 0.5 the base is 65535.875: place 2 gets 65535 samples, and
        // with full spread place 0 gets 20724.
        voice.length = (int) std::floor (base * std::pow (10.0f, spread * (float) (placeOf (m) - 2) / 4.0f));
        // The indices fall in step with preDelayWrite, so an unchanged length gives next equal to
        // current again and no crossfade runs.
        voice.next = (preDelayWrite + 1 + voice.length) & preDelayMask;
    }
}

void EffectDecaMod::updateCoefficients()
{
    updatePreDelays();

    const auto spread = getNormalisedValue (delayVariationRow);
    const auto rateSpread = 2.0f * getNormalisedValue (rateVariationRow) - 1.0f;
    const auto rate = (float) (double) getParameterValue (rateRow);

    for (int m = 0; m < numVoices; ++m)
    {
        auto& voice = voices[(size_t) m];
        const auto place = placeOf (m);
        // A spread of 0.5 puts the left places 1 to 4 at 0.25, 0.375, 0.4375 and 0.46875; a spread
        // of 0 puts them all at the centre. Place 0 stays hard at its side.
        const auto offset = 0.5f * std::pow (spread, (float) place);
        voice.pan = place == 0 ? (float) sideOf (m) : (sideOf (m) == 0 ? 0.5f - offset : 0.5f + offset);
        // Place 0 keeps the set rate; place 4 runs from a tenth of it to ten times it, and a row
        // at its middle makes all rates equal.
        voice.rate = rate * std::pow (10.0f, (float) place / 4.0f * rateSpread);
        voice.increment = voice.rate * twoPi / (float) sampleRate;
    }

    mix = MixGains (getNormalisedValue (dryWetRow));
    feedback = delayFeedbackOf (getNormalisedValue (feedbackRow));
    minDelay = getNormalisedValue (minDelayRow) * shortDelayLimit;
    const auto amount = getNormalisedValue (amountRow);
    // The cubed amount is added to the minimum, so the sweep range is never negative: rows of 0.05
    // and 0.12 give about 204.7 to 211.7 samples.
    maxDelay = std::fmin (shortDelayLimit, amount * amount * amount * shortDelayLimit + minDelay);
    smoothing = OnePoleLowPass::delaySmoother (sampleRate);
}

void EffectDecaMod::renderStereo (float* left, float* right, int numSamples, const Position&, bool rightFromLeft) noexcept
{
    renderChannels (left, rightFromLeft ? nullptr : right, right, numSamples);
}

// One channel: its input enters all ten pre-delay lines and the voices sum
// without panning.
void EffectDecaMod::renderMono (float* samples, int numSamples, const Position&) noexcept
{
    renderChannels (samples, nullptr, nullptr, numSamples);
}

// The right input comes from rightInput, or from the left when that is null;
// without a right output the left takes the unpanned sum.
void EffectDecaMod::renderChannels (float* left, const float* rightInput, float* right, int numSamples) noexcept
{
    const auto n = (float) numSamples;
    auto* leftLine = preDelayLines.data();
    auto* rightLine = leftLine + preDelaySize;

    for (int i = 0; i < numSamples; ++i)
    {
        // Both inputs are read before any output is written, since the buffers are processed in
        // place.
        const auto xL = left[i];
        const auto xR = rightInput != nullptr ? rightInput[i] : left[i];
        // The fade stops one step short of 1: a call of four samples uses 0, 0.25, 0.5 and 0.75,
        // and the loop after the block completes the switch.
        const auto fadeIn = (float) i / n;
        auto sumLeft = 0.0f, sumRight = 0.0f, sum = 0.0f;

        for (int m = 0; m < numVoices; ++m)
        {
            auto& voice = voices[(size_t) m];
            const auto* line = m < voicesPerSide ? leftLine : rightLine;
            const auto offset = (float) i * voice.increment;

            // phase belongs to the start of the call, so the wrap shifts that base and holds for
            // the samples that follow.
            if (offset + voice.phase > twoPi)
                voice.phase -= twoPi;

            // The added 1 is needed because slot shortWrite is filled only after the read: offset
            // 1 is the newest sample in the ring.
            const auto target = (triangleOf (offset + voice.phase) * 0.5f + 0.5f) * (maxDelay - minDelay) + minDelay + 1.0f;
            const auto delay = smoothing.process (target, voice.smoother);
            const auto k = wholeSamplesOf (delay);
            const auto frac = delay - (float) k;

            const auto p = voice.current == voice.next
                             ? line[voice.current]
                             : line[voice.current] * (1.0f - fadeIn) + line[voice.next] * fadeIn;

            auto& ring = voice.shortLine;
            const auto y = (1.0f - frac) * ring[(size_t) ((shortWrite + k) & shortMask)]
                         + frac * ring[(size_t) ((shortWrite + k + 1) & shortMask)];
            ring[(size_t) shortWrite] = p - feedback * y;

            sumLeft += (1.0f - voice.pan) * y;
            sumRight += voice.pan * y;
            sum += y;
            voice.current = (voice.current - 1) & preDelayMask;
            voice.next = (voice.next - 1) & preDelayMask;
        }

        // Written after all voices have read, so a length of 0 still delays by one sample.
        leftLine[preDelayWrite] = xL;
        rightLine[preDelayWrite] = xR;

        if (right != nullptr)
        {
            // The left weights of two mirrored voices add up to 1, as do their right weights, so
            // panning leaves the summed weight per output unchanged.
            left[i] = xL * mix.dry + mix.wet * 0.5f * sumLeft;
            right[i] = xR * mix.dry + mix.wet * 0.5f * sumRight;
        }
        else
        {
            left[i] = xL * mix.dry + mix.wet * 0.2f * sum;
        }

        preDelayWrite = (preDelayWrite - 1) & preDelayMask;
        shortWrite = (shortWrite - 1) & shortMask;
    }

    for (auto& voice : voices)
    {
        voice.current = voice.next;
        voice.phase += n * voice.increment;
    }
}
