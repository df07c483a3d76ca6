#pragma once

#include "core/modulation/PyxModulationSource.h"

#include <atomic>

// The low-frequency oscillator: one of twelve precomputed shapes read with a
// phase of 0..2048 table steps per cycle, with a start delay and fade-in, a
// one-shot mode, a phase offset and an output depth. Each voice owns three and
// renders them on the audio thread when its matrix asks; the LFO panel owns one
// for drawing its shape tables.
class LFOGenerator : public PyxModulationSource
{
public:
    // Shapes 0..5 are bipolar (-1..1), 6..11 their unipolar forms (0..1).
    enum Shape
    {
        sine, square, triangle, sawUp, sawDown, sampleAndHold,
        sineMono, squareMono, triangleMono, sawUpMono, sawDownMono, sampleAndHoldMono,
        silent // no table: renders silence
    };

    static constexpr int numShapes = 12;
    static constexpr int tableSteps = 2048;              // table steps per cycle
    static constexpr int tableLength = tableSteps + 1;    // with a guard equal to entry 0
    static constexpr float fadeTimeMs = 400.0f;           // fade-in after the delay

    explicit LFOGenerator (const juce::String& name);

    void prepare (int blockSize, double sampleRate) override;
    void render (float* destination, int startSample, int numSamples) override;

    //==============================================================================
    // Settings, applied by the voice once per block (or per sample while modulated).

    // index 0..12 (the caller limits it); 12 selects silence.
    void setShape (int index) noexcept;
    void setRate (float hz) noexcept;
    // The rate of tempo division syncRateIndex at the host's tempo and meter.
    void setSyncedRate (int syncRateIndex, double bpm, int timeSignatureDenominator) noexcept;
    // 0..1: the Depth parameter's normalised value (with modulation).
    void setDepth (float newDepth) noexcept;
    // 0..1 of a cycle, added to the phase when the table is read.
    void setPhaseOffset (float normalisedOffset) noexcept;
    void setDelay (float seconds) noexcept;
    void setLoop (bool shouldLoop) noexcept;

    // Starts the cycle again at startPhase (0..1) with the delay and fade-in
    // (those the first render after it runs with).
    void restart (float startPhase) noexcept;
    // Moves the running phase to normalisedPhase (0..1) without restarting.
    void setPhase (float normalisedPhase) noexcept;
    // Locks the phase to the host's musical position in the division's cycle.
    void lockPhaseToHost (double ppqPosition, int syncRateIndex, int timeSignatureDenominator) noexcept;

    // 0..1; safe to read from another thread.
    float getPhase() const noexcept;

    int getShape() const noexcept           { return shape; }
    float getRate() const noexcept          { return rate; }
    float getDepth() const noexcept         { return depth; }
    bool isLooping() const noexcept         { return loop; }

    // The selected shape's tableLength values; nullptr while silent.
    const float* getShapeValues() const noexcept { return currentValues; }
    // Any shape's tableLength values (for drawing), index 0..11.
    static const float* getShapeValues (int shapeIndex) noexcept;

private:
    // One-pole low-pass at 8 kHz that rounds the edges of the sample-and-hold steps.
    struct Smoother
    {
        float b0 = 0.0f, b1 = 0.0f, a1 = 0.0f; // b0 == b1
        float x1 = 0.0f, y1 = 0.0f;

        void setCutoff (float sampleRate) noexcept;
        void reset() noexcept { x1 = y1 = 0.0f; }
        void process (float* samples, int numSamples) noexcept;
    };

    float sampleRate = 0.0f;
    float stepsPerHz = 0.0f;
    float rate = 20.0f;
    float depth = 1.0f;
    std::atomic<float> phase { 0.0f }; // 0 <= phase < 2048 between renders
    float phaseIncrement = 0.0f;
    float phaseOffset = 0.0f;
    float delayTime = 0.0f;
    int delaySamples = 0;
    int elapsedSamples = 0;
    float fadeLevel = 0.0f;
    bool fadeChosen = true; // false from a restart until the render sets fadeLevel
    float fadeStep = 0.0f;
    bool loop = true;
    bool cycleDone = false;
    float heldValue = 0.0f; // last output before depth while the first cycle ran
    int shape = sine;
    const float* currentValues = nullptr;
    const float* currentSlopes = nullptr;
    juce::Random random;
    float heldRandom = 0.0f;
    Smoother smoother;

    bool isSampleAndHold() const noexcept { return shape == sampleAndHold || shape == sampleAndHoldMono; }
    void updateDelayLength() noexcept;
    float readTable (float position) const noexcept;
    float drawHeldRandom() noexcept;
    void renderSilence (float* out, int numSamples) noexcept;
    void renderRunning (float* out, int numSamples) noexcept;
    float renderSamples (float* out, int numSamples, float runningPhase) noexcept;
    void countElapsed (int numSamples) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOGenerator)
};
