#pragma once

#include "core/dsp/AttackReleaseFollower.h"
#include "effects/rack/distortion/AbstractVuMeterDSP.h"

// A peak follower that jumps to every new peak and falls with a 50 Hz one-pole,
// publishing its envelope on every 129th sample. It ignores samples until it
// is prepared. The distortion module owns one; its editor polls it.
class SimpleVuMeter2 : public AbstractVuMeterDSP
{
public:
    static constexpr int publishInterval = 128;

    void prepare (double newSampleRate) override;
    void reset() override;
    void updateReadouts() override;

    void process (const float* samples, int count) noexcept override;
    void processSample (float x) noexcept override;
    void endOfBlock() noexcept override {}

    bool isPrepared() const noexcept { return prepared; }

    std::atomic<float> publishedEnvelope { 0.0f };

private:
    bool prepared = false;
    int counter = 0;
    AttackReleaseFollower follower;
};
