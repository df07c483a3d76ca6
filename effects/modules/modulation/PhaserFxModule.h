#pragma once

#include "effects/modules/frame/EffectsWrapper.h"
#include "effects/rack/algorithms/EffectStdPhaser18.h"

#include <array>

// The phaser (effect type 2): the 2 .. 18 stage phaser algorithm with Ctrl1
// centre frequency, Ctrl2 LFO rate, Ctrl3 LFO amount, Ctrl4 stereo phase,
// Ctrl5 stage count, Ctrl6 feedback; Ctrl7 switches the rate to the host
// tempo, in one of 19 bar divisions chosen by Ctrl8 (a bar being four beats
// whatever the meter). Starts at 50 % Dry/Wet.
class PhaserFxModule : public EffectsWrapper
{
public:
    explicit PhaserFxModule (FxModule::ParameterBlock& slotParameters);

    static constexpr int numSyncDivisions = 19;

    // The LFO rate in Hz of division index 0 .. 18 at a tempo.
    static double syncedRate (double bpm, int division) noexcept;

protected:
    void pushParameters() override;
    void pushParametersAtSample (int sampleIndex) override;

private:
    bool isSynced() const noexcept;

    EffectStdPhaser18 phaser;
    PluginParameter* rate = nullptr;
    PluginParameter* division = nullptr;
};
