#pragma once

#include "engine/tables/PyxWavetable.h"
#include "core/dsp/BlockRamp.h"
#include "core/dsp/LockedBiquad.h"

#include <array>
#include <atomic>

class PyxModulationDestination;
class PyxWavetableOscData;
struct LevelMeterSource;
struct OscParameters;

// The low-pass filter on the phase-modulation input of a main oscillator,
// whose coefficients a voice sets at note start.
using FmInputFilter = LockedBiquad;

// A voice's own state of one main oscillator: the tables it plays, the note
// it plays with its glide, up to nine detuned unison voices with their phase
// positions, frames and pans, the sub oscillator and the velocity gain; and
// the render of the oscillator inside the voice's block. Every table change
// and every change of playback state takes the lock, which the render holds
// while it reads them.
class WavetableVoiceOsc
{
public:
    static constexpr int maxUnisonVoices = 9;

    // What the render of one oscillator reads and writes beyond its own
    // state. Buffers marked "absolute" are indexed with the host block's
    // sample index, the others hold the span from index 0.
    struct RenderContext
    {
        PyxWavetableOscData* data = nullptr;          // the synthesiser's block data of the oscillator
        const OscParameters* parameters = nullptr;    // their modulation buffers (absolute)
        int oscIndex = 0;                             // 0..2

        juce::AudioBuffer<float>* sourceBuffer = nullptr;   // stereo, absolute: the oscillator's output
        juce::AudioBuffer<float>* fmSourceBuffer = nullptr; // stereo: mono sums of oscillators 2 and 3
        std::array<juce::AudioBuffer<float>*, 2> filterInputs {}; // stereo each
        juce::AudioBuffer<float>* bypassBus = nullptr;      // stereo

        const PyxModulationDestination* voicePitch = nullptr; // the voice pitch offset (1.0 = five octaves)
        FmInputFilter* fmFilter = nullptr;                    // for oscillators 0 and 1
        const juce::AudioBuffer<float>* pitchRatio = nullptr; // the pitch wheel's ratio, absolute
        bool pitchRatioSteady = true;                         // that ratio is constant over the block
        LevelMeterSource* meters = nullptr;                   // the oscillator's left and right meter
    };

    // Takes over the table reference; reads the unison pans ("oscVoice" + n +
    // "pan", n = 1..9) from settings when it is given.
    WavetableVoiceOsc (PyxWavetable::Ptr&& table, juce::PropertySet* settings);
    ~WavetableVoiceOsc();

    // Takes the tables that differ from the ones held; a new playable table
    // restarts the phases.
    void setTables (const PyxWavetable::Ptr& newTable, const PyxWavetable::Ptr& newSubTable);
    // Sizes the work buffers for blockSize and, at a new rate, recomputes
    // the increments and restarts the phases.
    void setSampleRate (int blockSize, float newSampleRate);
    // Grows the work buffers to numSamples; never shrinks them. They hold
    // 512 samples from construction on; longer spans render in parts.
    void ensureBufferSize (int numSamples);
    // Zero start phases, or nine random ones spread over the cycle.
    void randomisePhases (bool randomise);

    // A note start on a playable table: the start frame follows the morph
    // and this note's morph offset for velocity (morphVelocitySensitivity,
    // set beforehand); the render sets up frequency and glide on its next block.
    void startNote (int newNote, const PyxWavetableOscData& data, bool shouldGlide, int fromNote,
                    int newGlideSamples, float newVelocity);
    // A mono retrigger or legato move to newNote: glides the pitch ratio; a
    // note whose start has not rendered yet starts on newNote instead.
    void updatePitch (const PyxWavetableOscData& data, int newNote, int newGlideSamples, bool reset);

    // Lets the main table go (an immediate note stop).
    void dropTable();

    // Holds a table with a cycle length above 0 and at least one frame.
    bool isPlayable() const;

    // Renders numSamples from startSample and routes them into the voice's
    // filter inputs or bypass bus. Audio thread; allocates nothing.
    void render (const RenderContext& context, int startSample, int numSamples) noexcept;

    // The key-tracked frequency of a note: keyTrack 1 is equal temperament
    // from 440 Hz at note 69, below it the spread around middle C narrows
    // until keyTrack 0 plays middle C for every note.
    static float keyTrackedFrequency (int midiNote, float keyTrack) noexcept;

    juce::CriticalSection lock;
    juce::Random random; // start phases
    PyxWavetable::Ptr table, subTable;
    juce::PropertySet* settings = nullptr; // read once, at construction

    int numVoices = 1; // unison voices 1..9
    int note = 0, previousNote = 0;
    float velocity = 0.0f;
    bool glide = false;
    int glideSamples = 0;
    bool noteStart = false; // the render sets up frequency and glide on its next block

    float frequency = 0.0f; // Hz, of the started note
    float detune = 0.0f;    // unison detune 0..1
    float shape = 0.0f;     // unison spread shape 0..1

    float velocitySensitivity = 0.0f;     // -1..1
    BlockRamp velocityGain { 256, 1.0f }; // multiplies the output
    float morphVelocityAmount = 0.0f;     // added to the morph position of the start frame
    float morphVelocitySensitivity = 0.0f; // -1..1
    std::array<float, maxUnisonVoices> voicePans { 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.5f };

    float sampleRate = 0.0f;
    float tableRatio = 0.0f; // main cycle length / sample rate: phase increment per Hz
    float subRatio = 0.0f;   // the same for the sub table

    std::array<float, maxUnisonVoices> positions {};  // phase of each unison voice, 0 <= p < cycle length
    std::array<float, maxUnisonVoices> increments {}; // per sample, before the pitch ratio
    float startPhase = -1.0f; // phase offset of the note in samples; -1 until the first block
    float subPhase = 0.0f, subIncrement = 0.0f;
    std::array<int, maxUnisonVoices> frames {};

    // Unison voices 5..9 go in groups of eight lanes where they fill one
    // register (processors with AVX2), else of four; a test may pick either.
    bool eightLaneGroups = false;

    // The pitch-ratio glide: portamento from the previous note and mono moves.
    BlockRamp glideRatio;

    // First-sample values of the last block, for the editor.
    std::atomic<float> syncValue { 1.0f }, pulseWidthComplement { 1.0f }, morphValue { 1.0f }, phaseValue { 1.0f };

private:
    // A band-limited copy of the table and the gain it sounds with.
    struct BandLevel
    {
        int offset = 0; // copy index times the copies' stride (cycle length + 1)
        float weight = 1.0f;
    };

    // A block value over one span: n samples and their range.
    struct BlockValue
    {
        const float* values = nullptr;
        float first = 0.0f, minimum = 0.0f, maximum = 0.0f;

        bool isConstant() const noexcept { return minimum == maximum; }
    };

    struct SpanValues;
    struct VoiceLoop;
    template <typename Lanes>
    struct VoiceGroup;

    // The per-sample work buffers of one span, each from index 0. A block
    // value lands in its channel only while its parameter holds modulation;
    // otherwise the render reads the oscillator data itself.
    enum WorkChannel
    {
        ratioChannel,    // pitch ratio
        phaseChannel,    // phase and phase-modulation offset, in cycles
        warpChannel,     // pulse width, then its warp factor
        syncChannel,     // sync amount
        syncRatioChannel,
        morphChannel,
        subLevelChannel,
        fmAmountChannel,
        panChannel,
        widthChannel,    // effective stereo width
        scratchChannel,
        restChannel,     // the first filter input's share of the balance
        numWorkChannels
    };

    static constexpr int levelInterval = 16;    // samples between band-level choices
    static constexpr int initialCapacity = 512; // work-buffer samples from construction on

    void updateIncrements() noexcept;
    void resetPhases() noexcept;
    void clampFrames() noexcept;
    bool hasPlayableTable() const noexcept;

    void renderSpan (const RenderContext& context, int start, int offset, int numSamples) noexcept;
    const float* readValues (int channel, const juce::AudioBuffer<float>& base, const PyxModulationDestination* modulation,
                             int start, int numSamples) noexcept;
    BlockValue readValue (int channel, const juce::AudioBuffer<float>& base, const PyxModulationDestination* modulation,
                          int start, int numSamples) noexcept;
    void prepareFrequencyModulation (const RenderContext& context, const SpanValues& values, int start, int offset,
                                     int numSamples) noexcept;
    void startRenderedNote (const RenderContext& context, int start) noexcept;
    void updateUnisonSpread (const RenderContext& context, int start) noexcept;
    void renderPitchRatio (const RenderContext& context, int start, int numSamples) noexcept;
    void prepareSpanValues (const RenderContext& context, SpanValues& values, int start, int numSamples) noexcept;
    void preparePhase (const RenderContext& context, SpanValues& values, int start, int numSamples) noexcept;
    void renderSub (const RenderContext& context, const SpanValues& values, int start, int numSamples) noexcept;
    void renderMainWave (const RenderContext& context, const SpanValues& values, int start, int numSamples) noexcept;
    template <typename Lanes>
    void renderUnison (const VoiceLoop& loop, const SpanValues& values, int firstVoice, bool adds, float* left, float* right,
                       int numSamples) noexcept;
    template <typename Lanes, bool pulse, bool sync, bool phaseVaries, bool panVaries, bool pitchVaries>
    void renderUnisonGroup (const VoiceLoop& loop, VoiceGroup<Lanes>& group, bool choosesLevel, bool adds, float* left,
                            float* right, int numSamples) noexcept;
    void applyGains (const RenderContext& context, int start, int offset, int numSamples) noexcept;
    const float* volumeGains (const RenderContext& context, int start, int numSamples) noexcept;
    void route (const RenderContext& context, int start, int offset, int numSamples) noexcept;

    // The copy for a fundamental frequency, as an offset into a frame whose
    // copies are stride samples apart.
    BandLevel chooseBandLevel (float frequency, bool fmActive, int stride) const noexcept;

    juce::AudioBuffer<float> work { numWorkChannels, 0 };
    juce::HeapBlock<float> laneSums;       // up to eight lanes per sample, left then right
    juce::HeapBlock<BandLevel> spanLevels; // the band level of each interval of the span
    int capacity = 0;                      // samples the work buffers hold

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableVoiceOsc)
};
