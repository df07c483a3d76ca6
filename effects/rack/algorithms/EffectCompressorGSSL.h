#pragma once

#include "effects/rack/algorithms/Effects.h"

#include <atomic>
#include <vector>

// A feed-back stereo bus compressor: the detector hears the input times the
// smoothed gain of the previous sample, through a side-chain high-pass and a
// broad presence peak at 7 kHz, plus an optional kick pulse on every quarter
// note of the host's tempo ("auto-pump"). Gain reduction is computed in dB on
// a static curve, smoothed by an attack/release cell (or a two-speed
// automatic release) and a 100 Hz low-pass, and applied to both channels with
// the make-up gain and an optional parallel dry signal. Owned by the
// compressor module; fbGain is the one value its editor's meter reads on the
// message thread.
class EffectCompressorGSSL : public Effects
{
public:
    enum Row
    {
        threshold = 0, ratio, attack, release, makeup, autoRelease, highpass, dry, warmth, autoPump
    };

    EffectCompressorGSSL();

    // Builds the pump sample once per rate (a rate change allocates), then
    // clears the signal state and readies the algorithm.
    void setSampleRate (double newSampleRate) override;
    void reset() override;

    int getPumpLength() const noexcept { return (int) pump.size(); }
    const float* getPump() const noexcept { return pump.data(); }

    std::atomic<float> fbGain { 1.0f }; // the smoothed gain without make-up

protected:
    void updateCoefficients() override;
    void renderStereo (float* left, float* right, int numSamples, const Position& position, bool rightFromLeft) noexcept override;
    void renderMono (float* samples, int numSamples, const Position& position) noexcept override;
    void renderChannels (float* left, float* right, int numSamples, const Position& position) noexcept;

private:
    void buildPump();
    int pumpIndexAt (const Position& position) const noexcept;

    std::vector<float> pump;

    float thresholdDb = 0.0f, ratioTerm = 0.0f, makeupDb = 0.0f, dryGain = 0.0f, warmthFactor = 1.0f, pumpAmount = 0.0f;
    bool automaticRelease = false;
    float attackCoef = 0.0f, releaseCoef = 0.0f, slowReleaseCoef = 0.0f, fastAttackCoef = 0.0f, fastReleaseCoef = 0.0f;
    float hpA1 = 0.0f, hpB0 = 0.0f, hpB1 = 0.0f;
    float pkB0 = 0.0f, pkB1 = 0.0f, pkB2 = 0.0f, pkA1 = 0.0f, pkA2 = 0.0f;
    float lpA1 = 0.0f, lpB0 = 0.0f, lpB1 = 0.0f;

    float grDb = 0.0f, slowState = 0.0f, fastState = 0.0f;
    float hpState = 0.0f, pkState1 = 0.0f, pkState2 = 0.0f, lpStateA = 1.0f, lpStateB = 1.0f;
};
