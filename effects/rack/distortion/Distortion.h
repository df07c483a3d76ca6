#pragma once

#include "effects/rack/distortion/AbstractVuMeterDSP.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <limits>
#include <atomic>
#include <cmath>

// The base of the distortion kinds: single-precision algorithms that run
// sample by sample on one or two channels in place. Every kind takes the same
// six inputs (drive gain, feedback, feedback frequency and three controls of
// its own, each 0..1), runs its chain inside a shared feedback comb (a
// 32768-sample delay line per channel whose length glides with a 20 Hz
// one-pole) and mixes its output with the input by `mix`.
//
// Inputs may be set at any time; the derived coefficients follow at the start
// of the next process call. Everything else (sample rate, reset, processing)
// belongs to the audio thread. Names, choice lists and value texts never
// change after construction and may be read on the message thread.
//
// The object is large (the delay line alone is 256 KB): its host allocates it
// once and never copies it. The distortion module owns one; the algorithmic
// reverb owns a diode clipper as its drive stage.
class Distortion
{
public:
    static constexpr int numControls = 3;
    static constexpr int delayLength = 32768;
    static constexpr int delayMask = delayLength - 1;
    static constexpr float maximumDelay = 32766.0f;

    // A control as its kind builds it.
    struct Control
    {
        juce::String name;
        float value = 0.0f;
        juce::StringArray choices; // empty unless the control selects an entry
    };

    virtual ~Distortion() = default;

    // Stores the six inputs; a value that differs marks the coefficients stale.
    void setParameters (float drive, float feedback, float feedbackFrequency,
                        float control1, float control2, float control3) noexcept;
    void setSampleRate (double newSampleRate) noexcept;

    // The wet share of the output (1 at construction).
    void setMix (float newMix) noexcept;

    int getNumControls() const noexcept { return numControls; }
    virtual juce::String getName() const = 0;
    virtual juce::String getCategory() const = 0;
    virtual juce::String getShortId() const = 0;

    // Returns every state to rest: the delay line, its smoother and write
    // position, and each kind's own filters and envelopes. Inputs and
    // coefficients stay.
    virtual void reset() noexcept;

    // One channel (with the left channel's state) or two, in place. A pending
    // coefficient update comes first; a count of 0 or less processes nothing.
    virtual void process (float* samples, int numSamples) noexcept = 0;
    virtual void processStereo (float* left, float* right, int numSamples) noexcept = 0;

    // The text of control 0, 1 or 2 at a normalised value; a percentage unless
    // the kind says otherwise.
    virtual juce::String getControlText (int control, float value) const;
    // The drive at a normalised value: 0 .. 40 dB.
    virtual juce::String getDriveText (float value) const;
    // The feedback frequency at a normalised value: 10 .. 15000 Hz.
    juce::String getFrequencyText (float value) const;

    const juce::String& getControlName (int control) const { return controls[(size_t) control].name; }
    bool controlHasList (int control) const { return ! controls[(size_t) control].choices.isEmpty(); }
    const juce::StringArray& getChoices (int control) const { return controls[(size_t) control].choices; }
    float getControlValue (int control) const noexcept { return controlValues[(size_t) control].load(); }

    // A meter that the kind may feed (the compressor's one-channel processing
    // does); not owned.
    void setMeter (AbstractVuMeterDSP* meterToFeed) noexcept { meter = meterToFeed; }

    double getSampleRate() const noexcept { return sampleRate; }

protected:
    explicit Distortion (std::array<Control, numControls> kindControls);

    // Recomputes everything derived from the inputs and the rate: the shared
    // part first (updateSharedCoefficients), then the kind's own; clears the
    // dirty flag.
    virtual void updateCoefficients() noexcept = 0;
    void updateSharedCoefficients() noexcept;

    // The inputs as one process call reads them, after a pending update.
    struct Inputs
    {
        float drive, feedback;
        std::array<float, numControls> control;
    };
    Inputs beginProcess() noexcept;

    static constexpr int chunkLength = 64;
    using ChunkReads = std::array<int, chunkLength>;

    // The output's two gains: wet * outputGain and dry.
    struct FrameMix
    {
        float wet, dry;
    };

    // Runs the shared frame over n samples of N channels: the smoothed delay
    // read, chain (i, x, delayed) -> the processed frame y, the delay write and
    // the mix. `chain` sees the frame's input samples and delayed values. The
    // delay line takes y (within +-delayLimit), the output wet * outputGain * y
    // + dry * x. The frames go in chunks of up to chunkLength: their read
    // positions first (readAhead), then the frames one by one (runChunk).
    template <size_t N, typename Chain>
    void runFrames (const std::array<float*, N>& channels, int numSamples, Chain&& chain,
                    float outputGain = 1.0f, float delayLimit = std::numeric_limits<float>::max()) noexcept
    {
        ChunkReads reads;

        for (int start = 0; start < numSamples; start += chunkLength)
        {
            const auto count = std::min (chunkLength, numSamples - start);
            readAhead (reads, count);
            runChunk (channels, start, count, reads, chain, outputGain, delayLimit);
        }
    }

    // The delay line's read positions for the next `count` (1 .. chunkLength)
    // frames, the delay's smoother advanced over them. Returns true when no
    // frame reads the one just before it, so that every delayed value of the
    // chunk was written at least two frames earlier (or is a full line old):
    // a chain may then run its last part a frame behind its delay reads.
    bool readAhead (ChunkReads& reads, int count) noexcept;

    // Frames start .. start + count - 1 one by one as runFrames runs them,
    // reading the delay line at reads[0 .. count - 1].
    template <size_t N, typename Chain>
    void runChunk (const std::array<float*, N>& channels, int start, int count, const ChunkReads& reads, Chain&& chain,
                   float outputGain = 1.0f, float delayLimit = std::numeric_limits<float>::max()) noexcept
    {
        const auto gains = frameMix (outputGain);

        for (int j = 0; j < count; ++j)
        {
            const auto i = start + j;
            std::array<float, N> x, delayed;

            for (size_t c = 0; c < N; ++c)
            {
                x[c] = channels[c][i];
                delayed[c] = delayedAt (c, reads[(size_t) j]);
            }

            writeFrame (channels, i, x, chain (i, x, delayed), gains, delayLimit);
        }
    }

    FrameMix frameMix (float outputGain = 1.0f) const noexcept { return { wetGain * outputGain, dryGain }; }

    float delayedAt (size_t channel, int read) const noexcept { return delayLines[channel][(size_t) read]; }

    // Frame i's processed y into the delay line (within +-delayLimit) at the
    // write position, which moves on, and the mix of y and the input x into
    // the channels.
    template <size_t N>
    void writeFrame (const std::array<float*, N>& channels, int i, const std::array<float, N>& x,
                     const std::array<float, N>& y, FrameMix gains,
                     float delayLimit = std::numeric_limits<float>::max()) noexcept
    {
        for (size_t c = 0; c < N; ++c)
        {
            delayLines[c][(size_t) writeIndex] = std::clamp (y[c], -delayLimit, delayLimit);
            channels[c][i] = gains.wet * y[c] + gains.dry * x[c];
        }

        writeIndex = (writeIndex + 1) & delayMask;
    }

    // x within [low, high]; NaN (from a faulted signal) gives low, so a value
    // turned into an index or an integer sample is always valid.
    static float clampOrLow (float x, float low, float high) noexcept
    {
        return std::fmin (std::fmax (x, low), high);
    }

    // The mean of a frame's channels (the one channel itself for mono).
    template <size_t N>
    static float average (const std::array<float, N>& values) noexcept
    {
        return (values[0] + values[N - 1]) * 0.5f;
    }

    // Texts the kinds share.
    static juce::String percentText (float value);
    static juce::String highPassText (float value); // 20 .. 20000 Hz, cubic
    juce::String listText (int control, float value) const;

    // The index of a choice list of `count` entries at a normalised value.
    static int listIndex (int count, float value) noexcept;

    // Nearest integer, halves to even.
    static int roundHalfEven (float value) noexcept { return (int) std::nearbyint (value); }

    float getDrive() const noexcept { return drive.load (std::memory_order_relaxed); }

    double sampleRate = 44100.0;
    bool coefficientsDirty = false;
    AbstractVuMeterDSP* meter = nullptr;

private:
    // floor of the smoothed delay, in samples, for the next frame.
    int nextDelay() noexcept
    {
        const auto d = smootherB0 * delayTarget + smootherState;
        smootherState = smootherB1 * delayTarget - smootherA1 * d;
        return (int) std::floor (d);
    }

    std::atomic<float> drive { 1.0f }, feedback { 0.0f }, feedbackFrequency { 0.0f };
    std::array<std::atomic<float>, numControls> controlValues;
    std::atomic<float> mix { 1.0f };
    std::array<Control, numControls> controls;

    std::array<std::array<float, delayLength>, 2> delayLines {};
    int writeIndex = 0;
    float delayTarget = 0.0f;
    float smootherState = 0.0f, smootherB0 = 0.0f, smootherB1 = 0.0f, smootherA1 = 0.0f;
    float dryGain = 0.0f, wetGain = 1.0f;
};
