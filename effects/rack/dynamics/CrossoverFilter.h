#pragma once

// One crossover of the multiband dynamics: a topology-preserving
// state-variable filter with Butterworth damping. split() cuts a signal into
// a fourth-order Linkwitz-Riley low band and the rest, so that low + high is
// the second-order all-pass of the input; processAllPass() applies that
// all-pass alone, to keep a band that was not split in phase with the others.
// Audio thread; coefficients follow a change at the next call.
class CrossoverFilter
{
public:
    void setCutoff (float hertz, double newSampleRate) noexcept;
    void reset() noexcept { s1 = s2 = s3 = s4 = 0.0f; }

    // low and high may be the input itself.
    void split (const float* input, float* low, float* high, int numSamples) noexcept;
    void processAllPass (float* samples, int numSamples) noexcept;

private:
    struct Stage
    {
        float hp, bp, lp;
    };

    void updateIfNeeded() noexcept;
    Stage processStage (float x, float& a, float& b) const noexcept;

    double sampleRate = 44100.0;
    float cutoffHz = 200.0f;
    bool needsUpdate = true;
    float g = 0.0f, k = 0.0f, h = 0.0f;
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
};
