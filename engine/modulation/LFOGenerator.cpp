#include "engine/modulation/LFOGenerator.h"

#include "core/dsp/VectorOps.h"
#include "core/parameters/sections/SyncRateValues.h"
#include "engine/voice/RandomFloat.h"

#include <climits>
#include <cmath>

namespace
{
constexpr float steps = (float) LFOGenerator::tableSteps;
constexpr int halfCycle = LFOGenerator::tableSteps / 2;
constexpr int sampleAndHoldSteps = 8;
constexpr juce::int64 sampleAndHoldDisplaySeed = 237;
constexpr double smootherCutoffHz = 8000.0;

// Brings a non-negative position below one cycle.
float wrapBelowCycle (float position) noexcept
{
    return position < steps ? position : std::fmod (position, steps);
}

float unipolarTriangle (int i) noexcept
{
    return i < halfCycle ? (float) i / (float) halfCycle
                         : 1.0f - (float) (i - halfCycle) / (float) halfCycle;
}

float unipolarValue (int shape, int i, const float* displaySteps) noexcept
{
    switch (shape)
    {
        case LFOGenerator::sine:          return 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (float) i / steps);
        case LFOGenerator::square:        return i < halfCycle ? 0.0f : 1.0f;
        case LFOGenerator::triangle:      return unipolarTriangle (i);
        case LFOGenerator::sawUp:         return (float) i / steps;
        case LFOGenerator::sawDown:       return (float) (LFOGenerator::tableSteps - 1 - i) / steps;
        case LFOGenerator::sampleAndHold: return displaySteps[i / (LFOGenerator::tableSteps / sampleAndHoldSteps)];
        default:                          return 0.0f;
    }
}

// Shape s of 0..5 in bipolar form; its unipolar form is table s + 6.
float bipolarValue (int shape, int i, const float* displaySteps) noexcept
{
    if (shape == LFOGenerator::sine)
        return std::sin (juce::MathConstants<float>::twoPi * (float) i / steps);

    return 2.0f * unipolarValue (shape, i, displaySteps) - 1.0f;
}

// The value and slope tables of every shape, built once and shared read-only.
struct ShapeTables
{
    float values[LFOGenerator::numShapes][LFOGenerator::tableLength];
    float slopes[LFOGenerator::numShapes][LFOGenerator::tableLength];

    ShapeTables()
    {
        float displaySteps[sampleAndHoldSteps];
        juce::Random displayRandom (sampleAndHoldDisplaySeed);

        for (auto& step : displaySteps)
            step = displayRandom.nextFloat();

        constexpr int numForms = LFOGenerator::numShapes / 2;

        for (int form = 0; form < numForms; ++form)
        {
            for (int i = 0; i < LFOGenerator::tableSteps; ++i)
            {
                values[form][i] = bipolarValue (form, i, displaySteps);
                values[form + numForms][i] = unipolarValue (form, i, displaySteps);
            }
        }

        for (int s = 0; s < LFOGenerator::numShapes; ++s)
        {
            values[s][LFOGenerator::tableSteps] = values[s][0];

            for (int i = 0; i < LFOGenerator::tableSteps; ++i)
                slopes[s][i] = values[s][i + 1] - values[s][i];

            slopes[s][LFOGenerator::tableSteps] = slopes[s][0];
        }
    }
};

const ShapeTables& getShapeTables()
{
    static const ShapeTables tables;
    return tables;
}
} // namespace

//==============================================================================
void LFOGenerator::Smoother::setCutoff (float newSampleRate) noexcept
{
    // Kept below the Nyquist frequency, where the bilinear form would turn unstable.
    const auto cutoff = std::min (smootherCutoffHz, 0.45 * (double) newSampleRate);
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * cutoff / (double) newSampleRate);
    b0 = b1 = g / (1.0f + g);
    a1 = (1.0f - g) / (1.0f + g);
    reset();
}

void LFOGenerator::Smoother::process (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        const auto y = b0 * x + b1 * x1 + a1 * y1;
        x1 = x;
        y1 = y;
        samples[i] = y;
    }
}

//==============================================================================
LFOGenerator::LFOGenerator (const juce::String& name)
    : PyxModulationSource (name, name, false)
{
    const auto& tables = getShapeTables();
    currentValues = tables.values[sine];
    currentSlopes = tables.slopes[sine];
}

const float* LFOGenerator::getShapeValues (int shapeIndex) noexcept
{
    return getShapeTables().values[juce::jlimit (0, numShapes - 1, shapeIndex)];
}

void LFOGenerator::prepare (int blockSize, double newSampleRate)
{
    PyxModulationSource::prepare (blockSize, newSampleRate);

    sampleRate = (float) newSampleRate;
    stepsPerHz = steps / sampleRate;
    phaseIncrement = stepsPerHz * rate;
    updateDelayLength();
    smoother.setCutoff (sampleRate);
}

void LFOGenerator::updateDelayLength() noexcept
{
    delaySamples = juce::roundToInt (delayTime * sampleRate);
    const auto fadeSamples = juce::roundToInt (fadeTimeMs * 0.001f * sampleRate);
    fadeStep = fadeSamples == 0 ? 1.0f : 1.0f / (float) fadeSamples;
}

//==============================================================================
void LFOGenerator::setShape (int index) noexcept
{
    if (index == shape)
        return;

    shape = index;

    if (index >= 0 && index < numShapes)
    {
        currentValues = getShapeTables().values[index];
        currentSlopes = getShapeTables().slopes[index];
    }
    else
    {
        currentValues = currentSlopes = nullptr;
    }

    smoother.reset();
}

void LFOGenerator::setRate (float hz) noexcept
{
    if (hz == rate)
        return;

    rate = hz;

    if (sampleRate > 0.0f)
        phaseIncrement = hz * stepsPerHz;
}

void LFOGenerator::setSyncedRate (int syncRateIndex, double bpm, int timeSignatureDenominator) noexcept
{
    setRate (getSyncedRateHz (syncRateIndex, bpm, timeSignatureDenominator));
}

void LFOGenerator::setDepth (float newDepth) noexcept
{
    depth = newDepth;
}

void LFOGenerator::setPhaseOffset (float normalisedOffset) noexcept
{
    phaseOffset = normalisedOffset * steps;
}

void LFOGenerator::setDelay (float seconds) noexcept
{
    if (seconds == delayTime)
        return;

    delayTime = seconds;
    updateDelayLength();
}

void LFOGenerator::setLoop (bool shouldLoop) noexcept
{
    if (shouldLoop == loop)
        return;

    loop = shouldLoop;

    if (loop)
    {
        auto p = phase.load (std::memory_order_relaxed);

        while (p > steps)
            p -= steps;

        phase.store (p, std::memory_order_relaxed);
    }
}

void LFOGenerator::restart (float startPhase) noexcept
{
    elapsedSamples = 0;
    cycleDone = false;
    phase.store (startPhase * steps, std::memory_order_relaxed);
    fadeChosen = false;
}

void LFOGenerator::setPhase (float normalisedPhase) noexcept
{
    phase.store (wrapBelowCycle (normalisedPhase * steps), std::memory_order_relaxed);
}

void LFOGenerator::lockPhaseToHost (double ppqPosition, int syncRateIndex, int timeSignatureDenominator) noexcept
{
    setPhase (getSyncedHostPhase (ppqPosition, syncRateIndex, timeSignatureDenominator));
}

float LFOGenerator::getPhase() const noexcept
{
    return phase.load (std::memory_order_relaxed) / steps;
}

//==============================================================================
float LFOGenerator::readTable (float position) const noexcept
{
    const auto x = wrapBelowCycle (position);
    const auto i = juce::jlimit (0, tableSteps - 1, (int) x);
    return currentValues[i] + (x - (float) i) * currentSlopes[i];
}

float LFOGenerator::drawHeldRandom() noexcept
{
    const auto r = nextRandomFloat (random);
    return shape == sampleAndHold ? 2.0f * r - 1.0f : r;
}

void LFOGenerator::countElapsed (int numSamples) noexcept
{
    // Saturates instead of overflowing on notes held for hours.
    elapsedSamples = elapsedSamples > INT_MAX - numSamples ? INT_MAX : elapsedSamples + numSamples;
}

void LFOGenerator::render (float* destination, int startSample, int numSamples)
{
    auto* out = destination + startSample;

    // A restart fades in after the delay its first render runs with, so that
    // the settings a voice applies after the note's start count.
    if (! fadeChosen)
    {
        fadeLevel = delaySamples > 0 ? 0.0f : 1.0f;
        fadeChosen = true;
    }

    if (depth == 0.0f || currentValues == nullptr)
        renderSilence (out, numSamples);
    else if (! loop && cycleDone)
        pyx::vec::fill (out, depth * heldValue, numSamples);
    else
        renderRunning (out, numSamples);

    if (isSampleAndHold())
        smoother.process (out, numSamples);
}

void LFOGenerator::renderSilence (float* out, int numSamples) noexcept
{
    pyx::vec::clear (out, numSamples);
    phase.store (wrapBelowCycle (phase.load (std::memory_order_relaxed) + (float) numSamples * phaseIncrement),
                 std::memory_order_relaxed);
    countElapsed (numSamples);
    heldValue = 0.0f;
}

void LFOGenerator::renderRunning (float* out, int numSamples) noexcept
{
    const int delayLeft = juce::jlimit (0, numSamples, delaySamples - elapsedSamples);
    const bool wholeSpanDelayed = delaySamples - elapsedSamples > numSamples;

    // The phase runs on through the delay; passing the end of a cycle there
    // does not count as the one-shot's cycle.
    auto p = wrapBelowCycle (phase.load (std::memory_order_relaxed) + (float) delayLeft * phaseIncrement);
    pyx::vec::clear (out, delayLeft);

    if (! wholeSpanDelayed)
        p = renderSamples (out + delayLeft, numSamples - delayLeft, p);

    phase.store (p, std::memory_order_relaxed);
    countElapsed (numSamples);

    if (depth != 1.0f)
        pyx::vec::scale (out, depth, numSamples);
}

float LFOGenerator::renderSamples (float* out, int numSamples, float p) noexcept
{
    const bool sampleHold = isSampleAndHold();
    const bool fading = delaySamples > 0;
    auto holdPhase = wrapBelowCycle (p + phaseOffset);

    for (int i = 0; i < numSamples; ++i)
    {
        p += phaseIncrement;
        const auto readPosition = p + phaseOffset;

        if (p > steps - 1.0f)
        {
            cycleDone = true;
            p = wrapBelowCycle (p);
        }

        if (! loop && cycleDone)
        {
            out[i] = heldValue;
            continue;
        }

        float value;

        if (sampleHold)
        {
            const auto offsetPhase = wrapBelowCycle (p + phaseOffset);

            if (offsetPhase < holdPhase)
                heldRandom = drawHeldRandom();

            holdPhase = offsetPhase;
            value = heldRandom;
        }
        else
        {
            value = readTable (readPosition);
        }

        if (fading && fadeLevel <= 1.0f)
        {
            value *= fadeLevel;
            fadeLevel += fadeStep;
        }

        out[i] = value;

        if (! cycleDone)
            heldValue = value;
    }

    return p;
}
