#pragma once

// One crossover of the multiband dynamics: a topology-preserving
// state-variable filter with Butterworth damping. splitSample() cuts a
// signal into a fourth-order Linkwitz-Riley low band and the rest, so that
// low + high is the second-order all-pass of the input; allPassSample()
// applies that all-pass alone, to keep a band that was not split in phase
// with the others. Audio thread; a cutoff change takes effect at the next
// processCoefficients().
class CrossoverFilter
{
public:
    void setCutoff (float hertz, double newSampleRate) noexcept;
    void reset() noexcept { s1 = s2 = s3 = s4 = 0.0f; }

    // Brings the coefficients up to date; call once per block before the samples.
    void processCoefficients() noexcept;

    void splitSample (float x, float& low, float& high) noexcept
    {
        const auto first = processStage (x, s1, s2);
        const auto second = processStage (first.lp, s3, s4);
        low = second.lp;
        high = allPassOf (first) - second.lp;
    }

    float allPassSample (float x) noexcept { return allPassOf (processStage (x, s1, s2)); }

private:
    struct Stage
    {
        float hp, bp, lp;
    };

    Stage processStage (float x, float& a, float& b) const noexcept
    {
        const auto hp = (x - k * a - g * a - b) * h;
        const auto bp = a + g * hp;
        a = bp + g * hp;
        const auto lp = b + g * bp;
        b = lp + g * bp;
        return { hp, bp, lp };
    }

    float allPassOf (const Stage& stage) const noexcept { return stage.lp - k * stage.bp + stage.hp; }

    double sampleRate = 44100.0;
    float cutoffHz = 200.0f;
    bool needsUpdate = true;
    float g = 0.0f, k = 0.0f, h = 0.0f;
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f, s4 = 0.0f;
};
