#pragma once

#include "core/parameters/DegreesParameter.h"
#include "core/parameters/IntParameter.h"
#include "effects/rack/EffectModule.h"

// The "Pumpwise" effect: a tempo-synced volume shaper that ducks the slot's
// signal with one of three gain curves once per sync period, locked to the
// host's song position (Host Sync), restarted by every note-on (Retrigger) or
// played once after each note-on (One shot). Ctrl 1 picks the mode, Ctrl 2
// the period, Ctrl 3 the curve and Ctrl 4 shifts the curve's phase; Dry/Wet
// is the depth, and the slot's input and output gains scale the gain curve,
// which never exceeds 1. A pure gain stage: there is no dry path. Built by
// the effect factory, owned by its slot; processBlock runs on the audio
// thread under the slot's lock.
class LfoToolProcessor : public EffectModule
{
public:
    enum SyncType
    {
        hostSync = 0,
        retrigger = 1,
        oneShot = 2
    };

    explicit LfoToolProcessor (FxModule::ParameterBlock& slotParameters);

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using EffectModule::processBlock;

    // The period of each "lfotool_sync_value" choice, in quarter notes.
    static constexpr double syncLengths[] = { 0.5, 1.0, 2.0, 4.0 };

    IntParameter* const syncType;
    IntParameter* const syncValue;
    IntParameter* const envelopeShape;
    DegreesParameter* const phaseShift;

    double getPhase() const noexcept { return phase; }
    bool isRunning() const noexcept { return running; }

private:
    void processRestart (int mode, double beats, const juce::MidiBuffer& midi) noexcept;
    void renderEnvelope (int mode, double beats, int numSamples) noexcept;
    void processGains (int numSamples) noexcept;

    double sampleRate = 44100.0;
    juce::AudioPlayHead::CurrentPositionInfo position; // the host's, as last read
    double songPosition = 0.0;                          // its song position in beats, negative before bar 1
    double phase = 0.0;   // within the sync period, 0 .. 1
    bool running = false; // whether the curve plays
    juce::AudioBuffer<float> envelope { 1, 0 };
};
