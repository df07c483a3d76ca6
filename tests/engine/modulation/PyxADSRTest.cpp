#include "engine/modulation/PyxADSR.h"

#include "support/MallocCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr int blockSize = 512;

struct Settings
{
    int style = PyxADSR::pyx2;
    float attack = 0.0f, decay = 0.0f, sustain = 1.0f, release = 0.0f, curve = 0.0f;
};

// Set up the way a voice does at note start: style, trigger, then the values.
void startNote (PyxADSR& env, const Settings& s, float gain = 1.0f)
{
    env.setStyle (s.style);
    env.trigger (gain);
    env.setAttackTime (s.attack);
    env.setDecayTime (s.decay);
    env.setReleaseTime (s.release);
    env.setSustainLevel (s.sustain);
    env.setCurve (s.curve);
}

// Renders total samples in blocks and collects them the way the matrix reads
// a source: each block copied to its place in the destination.
std::vector<float> renderSamples (PyxADSR& env, int total, int block = blockSize)
{
    std::vector<float> out ((size_t) total, -99.0f);

    for (int start = 0; start < total; start += block)
    {
        const auto n = std::min (block, total - start);
        env.renderBlock (n, start);
        env.render (out.data(), start, n);
    }

    return out;
}

struct PreparedEnvelope
{
    explicit PreparedEnvelope (double sampleRate) { env.prepare (blockSize, sampleRate); }
    PyxADSR env { "Amp Env" };
};

// The lengths of the rising attack, the run at exactly 1 and the falling
// decay, from the start of a note.
struct Stages
{
    int attack = 0, peak = 0, decay = 0;
};

Stages measureStages (const std::vector<float>& out, float sustain)
{
    Stages stages;
    size_t i = 0;

    for (; i < out.size() && out[i] < 1.0f; ++i)
        ++stages.attack;

    for (; i < out.size() && out[i] == 1.0f; ++i)
        ++stages.peak;

    for (; i < out.size() && out[i] < 1.0f && out[i] > sustain; ++i)
        ++stages.decay;

    return stages;
}
} // namespace

//==============================================================================
TEST (PyxADSRTest, StageLengthsAndEndValuesOfEachStyle)
{
    struct Case { int style; float attack, decay; int holdMs; Stages expected; };
    // 48 kHz: 10 ms = 480 samples, 20 ms = 960, 5 ms = 240. An integral
    // attack ends on a single sample at 1 that starts the hold.
    const Case cases[] = {
        { PyxADSR::pyx1,       0.01f, 0.02f, 5, { 480, 1, 959 } },   // no hold
        { PyxADSR::pyx2,       0.01f, 0.02f, 5, { 480, 1, 959 } },
        { PyxADSR::analog,     0.01f, 0.02f, 5, { 480, 241, 959 } }, // held for 240 more
        { PyxADSR::pyx1Analog, 0.01f, 0.02f, 5, { 480, 241, 959 } },
        { PyxADSR::analog,     0.01f, 0.02f, 0, { 480, 1, 959 } },   // no "ADSRhold" key
        { PyxADSR::pyx1,       0.0f,  0.0f,  5, { 0, 1, 0 } },       // straight to 1, then sustain
        { PyxADSR::pyx2,       0.0f,  0.0f,  5, { 0, 1, 0 } },
        { PyxADSR::analog,     0.0f,  0.0f,  5, { 48, 241, 959 } },  // 1 ms and 20 ms at least
        { PyxADSR::pyx1Analog, 0.0f,  0.0f,  5, { 48, 241, 959 } },
        { PyxADSR::analog,     0.0005f, 0.01f, 0, { 48, 1, 959 } },
    };
    constexpr float sustain = 0.25f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "style " << c.style << " attack " << c.attack << " hold " << c.holdMs);
        PreparedEnvelope prepared { 48000.0 };
        auto& env = prepared.env;
        juce::PropertySet settings;

        if (c.holdMs > 0)
            settings.setValue ("ADSRhold", c.holdMs);

        env.setHoldTimeFromSettings (settings);
        startNote (env, { c.style, c.attack, c.decay, sustain, 0.1f, 0.0f });
        const auto out = renderSamples (env, 3000);
        const auto stages = measureStages (out, sustain);

        EXPECT_EQ (stages.attack, c.expected.attack);
        EXPECT_EQ (stages.peak, c.expected.peak);
        EXPECT_EQ (stages.decay, c.expected.decay);

        for (int i = 0; i < stages.attack; ++i)
            ASSERT_NEAR (out[(size_t) i], (float) i / (float) stages.attack, 1e-6f) << "attack sample " << i;

        const auto sustainStart = (size_t) (stages.attack + stages.peak + stages.decay);

        for (auto i = sustainStart; i < out.size(); ++i)
            ASSERT_EQ (out[i], sustain) << "sample " << i;

        EXPECT_EQ (env.getLevel(), sustain);
        EXPECT_TRUE (env.isActive());
    }
}

TEST (PyxADSRTest, AnalogStyleWithZeroTimesAt44kRisesOver44Point1SamplesAndDecaysOver882)
{
    PreparedEnvelope prepared { 44100.0 };
    startNote (prepared.env, { PyxADSR::analog, 0.0f, 0.0f, 0.5f, 0.1f, 0.0f });
    const auto out = renderSamples (prepared.env, 2000, 100);

    // The attack runs while the position is below 44.1: samples 0..44.
    for (int i = 0; i <= 44; ++i)
        ASSERT_NEAR (out[(size_t) i], (float) i / 44.1f, 1e-6f) << i;

    // Then 882 falling samples above the sustain level: 45..926.
    for (int i = 45; i <= 926; ++i)
    {
        ASSERT_GT (out[(size_t) i], 0.5f) << i;
        ASSERT_LT (out[(size_t) i], i == 45 ? 1.0f : out[(size_t) i - 1]) << i;
    }

    for (size_t i = 927; i < out.size(); ++i)
        ASSERT_EQ (out[i], 0.5f) << i;
}

TEST (PyxADSRTest, DecayAndReleaseFollowTheStyleCurve)
{
    // At 1 kHz: a 10-sample attack, a 1000-sample decay to 0.2, and a
    // 1000-sample release from 0.2. Levels a quarter and half way into the decay.
    struct Case { int style; float curve; float quarter, half; };
    const Case cases[] = {
        { PyxADSR::pyx1,       0.0f, 0.435689f, 0.318683f }, // logarithmic, base 100
        { PyxADSR::pyx1,       0.5f, 0.390477f, 0.295449f }, // base 325
        { PyxADSR::pyx1Analog, 1.0f, 0.360202f, 0.280159f }, // base 1000
        { PyxADSR::pyx2,       0.0f, 0.8f,      0.6f },      // straight
        { PyxADSR::analog,     0.5f, 0.514079f, 0.284090f }, // power 3.25
        { PyxADSR::pyx2,       1.0f, 0.245051f, 0.200781f }, // power 10
    };
    constexpr float sustain = 0.2f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "style " << c.style << " curve " << c.curve);
        PreparedEnvelope prepared { 1000.0 };
        auto& env = prepared.env;
        startNote (env, { c.style, 0.01f, 1.0f, sustain, 1.0f, c.curve });

        const auto decay = renderSamples (env, 1100);
        EXPECT_NEAR (decay[260], c.quarter, 1e-5f);
        EXPECT_NEAR (decay[510], c.half, 1e-5f);

        // Every sample of the decay follows the curve's own formula.
        const auto exponent = 9.0f * c.curve * c.curve + 1.0f;
        const auto fall = [&] (float x)
        {
            if (c.style == PyxADSR::pyx1 || c.style == PyxADSR::pyx1Analog)
                return 1.0f - std::log (1.0f + x * (100.0f * exponent - 1.0f)) / std::log (100.0f * exponent);
            return std::pow (1.0f - x, exponent);
        };
        for (int j = 0; j < 1000; ++j)
            ASSERT_NEAR (decay[(size_t) (10 + j)], sustain + (1.0f - sustain) * fall ((float) j / 1000.0f), 1e-5f) << j;

        env.startRelease();
        const auto release = renderSamples (env, 1100);
        const auto releaseLevel = [&] (float decayLevel) { return sustain * (decayLevel - sustain) / (1.0f - sustain); };
        EXPECT_FLOAT_EQ (release[0], sustain);
        EXPECT_NEAR (release[250], releaseLevel (c.quarter), 1e-5f);
        EXPECT_NEAR (release[500], releaseLevel (c.half), 1e-5f);
        EXPECT_GT (release[998], 0.0f);
        EXPECT_EQ (release[999], 0.0f);
        EXPECT_FALSE (env.isActive());
    }
}

TEST (PyxADSRTest, ReleaseOfHalfASecondFromPoint6At48kIsLinearOver24000Samples)
{
    PreparedEnvelope prepared { 48000.0 };
    auto& env = prepared.env;
    startNote (env, { PyxADSR::pyx2, 0.0f, 0.0f, 0.6f, 0.5f, 0.0f });
    renderSamples (env, 100);
    ASSERT_EQ (env.getLevel(), 0.6f);

    env.startRelease();
    const auto out = renderSamples (env, 25000);

    for (int i = 0; i < 23999; ++i)
        ASSERT_NEAR (out[(size_t) i], 0.6f * (1.0f - (float) i / 24000.0f), 1e-6f) << i;

    // The sample at which the release ends is already silent.
    for (size_t i = 23999; i < out.size(); ++i)
        ASSERT_EQ (out[i], 0.0f) << i;

    EXPECT_FALSE (env.isActive());
    EXPECT_EQ (env.getLevel(), 0.0f);
}

TEST (PyxADSRTest, ReleaseTimeChangesReshapeTheReleaseAtOnce)
{
    PreparedEnvelope prepared { 1000.0 };
    auto& env = prepared.env;
    startNote (env, { PyxADSR::pyx2, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f });
    renderSamples (env, 10);
    env.startRelease();
    renderSamples (env, 300);

    // Half a second: the position stays at 300 of now 500 samples.
    env.setReleaseTime (0.5f);
    const auto shortened = renderSamples (env, 300);
    EXPECT_NEAR (shortened[0], 0.4f, 1e-6f);
    EXPECT_NEAR (shortened[100], 0.2f, 1e-6f);
    EXPECT_GT (shortened[198], 0.0f);
    EXPECT_EQ (shortened[199], 0.0f);
    EXPECT_FALSE (env.isActive());

    // A release of 0 is silent from its first sample.
    env.setReleaseTime (0.0f);
    startNote (env, { PyxADSR::pyx2, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f });
    renderSamples (env, 10);
    env.startRelease();
    EXPECT_EQ (renderSamples (env, 5), std::vector<float> (5, 0.0f));
    EXPECT_FALSE (env.isActive());
}

TEST (PyxADSRTest, SustainHoldsItsLevelAndSustainOneKeepsTheDecayFlat)
{
    PreparedEnvelope prepared { 1000.0 };
    auto& env = prepared.env;
    startNote (env, { PyxADSR::pyx1, 0.01f, 0.5f, 1.0f, 0.1f, 0.3f });
    const auto flat = renderSamples (env, 5000);

    for (size_t i = 10; i < flat.size(); ++i)
        ASSERT_EQ (flat[i], 1.0f) << i;
    EXPECT_TRUE (env.isBlockConstant());

    // A new sustain level applies to the running sustain at once.
    env.setSustainLevel (0.35f);
    const auto lowered = renderSamples (env, 2000);
    EXPECT_EQ (lowered, std::vector<float> (2000, 0.35f));
    EXPECT_TRUE (env.isActive());
}

TEST (PyxADSRTest, ASustainingEnvelopeFillsABufferThatPrepareGrew)
{
    PreparedEnvelope prepared { 1000.0 };
    auto& env = prepared.env;
    startNote (env, { PyxADSR::pyx2, 0.0f, 0.0f, 0.5f, 0.1f, 0.0f });
    renderSamples (env, 2 * blockSize);
    ASSERT_TRUE (env.isBlockConstant());

    // The grown buffer holds whatever its new memory held.
    env.prepare (8 * blockSize, 1000.0);
    EXPECT_EQ (renderSamples (env, blockSize), std::vector<float> ((size_t) blockSize, 0.5f));
}

TEST (PyxADSRTest, RetriggerAndReleaseDuringOtherStages)
{
    PreparedEnvelope prepared { 1000.0 };
    auto& env = prepared.env;
    const Settings settings { PyxADSR::pyx2, 0.01f, 0.0f, 0.6f, 0.1f, 0.0f };

    // From the sustain: back to 0 and a new attack.
    startNote (env, settings);
    renderSamples (env, 50);
    startNote (env, settings);
    auto out = renderSamples (env, 20);
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_NEAR (out[5], 0.5f, 1e-6f);
    EXPECT_EQ (out[19], 0.6f);

    // From the middle of a release: the release is gone, the note sustains again.
    env.startRelease();
    renderSamples (env, 40);
    ASSERT_GT (env.getLevel(), 0.0f);
    startNote (env, settings);
    out = renderSamples (env, 500);
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[499], 0.6f);
    EXPECT_TRUE (env.isActive());

    // From inside the attack: the release starts at the attack's level and
    // takes the full release time; a second release call changes nothing.
    startNote (env, { PyxADSR::pyx2, 1.0f, 0.0f, 0.6f, 0.1f, 0.0f });
    renderSamples (env, 250);
    const auto attackLevel = env.getLevel();
    EXPECT_NEAR (attackLevel, 0.249f, 1e-6f);
    env.startRelease();
    out = renderSamples (env, 50);
    EXPECT_FLOAT_EQ (out[0], attackLevel);
    env.startRelease();
    out = renderSamples (env, 60);
    EXPECT_NEAR (out[0], attackLevel * 0.5f, 1e-6f);
    EXPECT_GT (out[48], 0.0f);
    EXPECT_EQ (out[49], 0.0f);
    EXPECT_FALSE (env.isActive());
}

TEST (PyxADSRTest, StyleChangeWaitsForTheNextTrigger)
{
    const Settings settings { PyxADSR::pyx2, 0.0f, 0.05f, 0.3f, 0.05f, 0.4f };
    PreparedEnvelope changed { 48000.0 }, reference { 48000.0 };
    startNote (changed.env, settings);
    startNote (reference.env, settings);

    // Requested in the middle of the decay: the note keeps its shape, release included.
    EXPECT_EQ (renderSamples (changed.env, 1000), renderSamples (reference.env, 1000));
    changed.env.setStyle (PyxADSR::analog);
    EXPECT_EQ (renderSamples (changed.env, 2000), renderSamples (reference.env, 2000));
    changed.env.startRelease();
    reference.env.startRelease();
    EXPECT_EQ (renderSamples (changed.env, 3000), renderSamples (reference.env, 3000));

    // The next trigger takes it up: a zero attack now lasts 1 ms.
    changed.env.trigger (1.0f);
    auto out = renderSamples (changed.env, 100);
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[48], 1.0f);

    // A reset and a sample-rate change take up a waiting style as well.
    changed.env.setStyle (PyxADSR::pyx2);
    changed.env.reset();
    changed.env.trigger (1.0f);
    EXPECT_EQ (renderSamples (changed.env, 1)[0], 1.0f);

    changed.env.setStyle (PyxADSR::analog);
    changed.env.prepare (blockSize, 44100.0);
    changed.env.trigger (1.0f);
    EXPECT_EQ (renderSamples (changed.env, 1)[0], 0.0f);

    // The latest request wins: asking for the style in use cancels a waiting one.
    changed.env.setStyle (PyxADSR::pyx2);
    changed.env.setStyle (PyxADSR::analog);
    changed.env.trigger (1.0f);
    EXPECT_EQ (renderSamples (changed.env, 1)[0], 0.0f);
}

TEST (PyxADSRTest, TriggerGainFromVelocity)
{
    struct Case { float velocity, sensitivity, amountFactor, expected; };
    const Case cases[] = {
        { 100.0f / 127.0f, 1.0f, 1.0f, 1.0f },
        { 0.3f, 0.0f, 1.0f, 1.0f },      // no sensitivity
        { 0.0f, 1.0f, 1.0f, 0.0f },
        { 1.0f, 1.0f, 1.0f, 1.27f },
        { 0.5f, 0.5f, 1.0f, 0.8175f },
        { 0.0f, -1.0f, 1.0f, 1.27f },    // negative: soft notes louder
        { 1.0f, -1.0f, 1.0f, 0.0f },
        { 0.5f, -0.5f, 1.0f, 0.8175f },
        { 1.0f, 3.0f, 1.0f, 1.27f },     // sensitivity limited to 1
        { 100.0f / 127.0f, 1.0f, -1.0f, -1.0f }, // a modulation envelope at amount 0
        { 1.0f, 0.0f, 0.5f, 0.5f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (PyxADSR::triggerGain (c.velocity, c.sensitivity, c.amountFactor), c.expected, 1e-5f)
            << c.velocity << " " << c.sensitivity << " " << c.amountFactor;
}

TEST (PyxADSRTest, TriggerGainScalesTheOutputButNotTheLevel)
{
    for (const auto gain : { 0.5f, -0.8f })
    {
        PreparedEnvelope prepared { 1000.0 };
        auto& env = prepared.env;
        startNote (env, { PyxADSR::pyx2, 0.0f, 0.0f, 0.8f, 0.1f, 0.0f }, gain);
        EXPECT_FLOAT_EQ (renderSamples (env, 10).back(), 0.8f * gain);
        EXPECT_EQ (env.getLevel(), 0.8f);

        env.startRelease();
        const auto release = renderSamples (env, 60);
        EXPECT_NEAR (release[50], 0.8f * gain * 0.5f, 1e-6f);
        EXPECT_NEAR (env.getLevel(), 0.8f * 0.41f, 1e-6f);
    }
}

TEST (PyxADSRTest, SampleRateChangeRescalesTimesAndSilences)
{
    PreparedEnvelope prepared { 48000.0 };
    auto& env = prepared.env;
    startNote (env, { PyxADSR::pyx2, 0.01f, 0.0f, 0.5f, 0.1f, 0.0f });
    renderSamples (env, 100);

    env.prepare (blockSize, 48000.0);
    EXPECT_TRUE (env.isActive()) << "the same rate only sizes the buffers";

    env.prepare (blockSize, 44100.0);
    EXPECT_FALSE (env.isActive());
    EXPECT_EQ (renderSamples (env, 10), std::vector<float> (10, 0.0f));

    env.trigger (1.0f);
    const auto out = renderSamples (env, 500);
    EXPECT_LT (out[440], 1.0f);
    EXPECT_EQ (out[441], 1.0f);
}

TEST (PyxADSRTest, CopiedStateContinuesTheSameCurve)
{
    PreparedEnvelope source { 48000.0 };
    startNote (source.env, { PyxADSR::analog, 0.005f, 0.2f, 0.4f, 0.3f, 0.7f }, 0.9f);
    source.env.setHoldTime (0.002f);
    renderSamples (source.env, 700);

    PreparedEnvelope copy { 44100.0 };
    copy.env.copyStateFrom (source.env);
    EXPECT_EQ (renderSamples (copy.env, 20000), renderSamples (source.env, 20000));

    source.env.startRelease();
    copy.env.copyStateFrom (source.env);
    EXPECT_EQ (renderSamples (copy.env, 20000), renderSamples (source.env, 20000));
    EXPECT_FALSE (copy.env.isActive());
}

TEST (PyxADSRTest, RenderReadsTheSpanAtItsPlaceInTheHostBlock)
{
    PreparedEnvelope prepared { 1000.0 };
    auto& env = prepared.env;

    env.renderBlock (8);
    EXPECT_EQ (std::vector<float> (env.getBlock().getReadPointer (0), env.getBlock().getReadPointer (0) + 8),
               std::vector<float> (8, 0.0f)) << "silent before the first trigger";

    // An attack of 4 ms: 0, 0.25, 0.5, 0.75 for the span at samples 10..13.
    startNote (env, { PyxADSR::pyx2, 0.004f, 0.0f, 1.0f, 0.1f, 0.0f });
    env.renderBlock (4, 10);

    std::vector<float> destination (16, -1.0f);
    env.render (destination.data(), 10, 1);
    env.render (destination.data(), 12, 1);
    EXPECT_FLOAT_EQ (destination[10], 0.0f);
    EXPECT_EQ (destination[11], -1.0f);
    EXPECT_FLOAT_EQ (destination[12], 0.5f) << "one sample at a time, each from its own place";

    env.renderSample (11);
    EXPECT_FLOAT_EQ (env.buffer.getSample (0, 11), 0.25f);

    // Outside the rendered span there is nothing to copy.
    env.render (destination.data(), 8, 8);
    EXPECT_EQ (destination[9], 0.0f);
    EXPECT_FLOAT_EQ (destination[13], 0.75f);
    EXPECT_EQ (destination[14], 0.0f);
}

TEST (PyxADSRTest, LongStagesKeepMovingBeyondTwoToThe24Samples)
{
    // 60 s attack and 60 s decay at 192 kHz: the decay runs from sample
    // 11.52 million to 23.04 million.
    PreparedEnvelope prepared { 192000.0 };
    auto& env = prepared.env;
    startNote (env, { PyxADSR::pyx2, 60.0f, 60.0f, 0.0f, 0.1f, 0.0f });

    const auto renderFor = [&] (int64_t samples)
    {
        for (int64_t done = 0; done < samples; done += 4096)
            env.renderBlock (4096);
        return env.getLevel();
    };

    const auto at17M = renderFor (17'000'000 / 4096 * 4096);
    const auto later = renderFor (1'000'000 / 4096 * 4096);
    const auto expected = [] (double sample) { return (float) (1.0 - (sample - 11'520'000.0) / 11'520'000.0); };
    EXPECT_NEAR (at17M, expected (17'000'000 / 4096 * 4096 - 1), 1e-5f);
    EXPECT_NEAR (later, expected (17'000'000 / 4096 * 4096 + 1'000'000 / 4096 * 4096 - 1), 1e-5f);
}

TEST (PyxADSRTest, RenderingAllocatesNothingAfterPrepare)
{
    for (int style = PyxADSR::pyx1; style <= PyxADSR::pyx1Analog; ++style)
    {
        PreparedEnvelope prepared { 48000.0 };
        auto& env = prepared.env;
        env.setHoldTime (0.003f);
        pyx::test::ScopedMallocCounter counter;

        startNote (env, { style, 0.01f, 0.05f, 0.3f, 0.05f, 0.6f });

        for (const auto n : { 512, 64, 300, 512 })
            for (int block = 0; block < 6; ++block)
                env.renderBlock (n);

        env.startRelease();

        for (int block = 0; block < 10; ++block)
            env.renderBlock (blockSize);

        env.renderBlock (blockSize); // silent
        EXPECT_FALSE (env.isActive());
        EXPECT_EQ (counter.getCalls(), 0u) << "style " << style;
        EXPECT_EQ (counter.getLocks(), 0u) << "style " << style;
    }
}

namespace
{
// The envelope worked out one sample at a time, in double precision, from
// the stage lengths in samples (single precision, as the envelope keeps
// them): the plain form of the attack, hold, decay, sustain and release.
class ReferenceEnvelope
{
public:
    ReferenceEnvelope (const Settings& s, float holdSeconds, float sampleRate, float gain)
        : settings (s), peakGain (gain), logarithmic (s.style == PyxADSR::pyx1 || s.style == PyxADSR::pyx1Analog)
    {
        const bool withMinimums = s.style == PyxADSR::analog || s.style == PyxADSR::pyx1Analog;
        const auto attackSamples = s.attack * sampleRate, decaySamples = s.decay * sampleRate;
        attack = withMinimums ? std::max (attackSamples, (float) (0.001 * sampleRate)) : attackSamples;
        decay = withMinimums ? std::max (decaySamples, (float) (0.02 * sampleRate)) : decaySamples;
        hold = withMinimums ? holdSeconds * sampleRate : 0.0f;
        release = s.release * sampleRate;
        exponent = 1.0 + 9.0 * (double) s.curve * (double) s.curve;
    }

    void startRelease()
    {
        releasing = true;
        releaseStart = level;
        position = 0.0;
    }

    double next()
    {
        if (! active)
            return 0.0;

        const auto t = position;
        position += 1.0;

        if (releasing)
        {
            level = releaseStart * fall (t / (double) release);
            if (position >= (double) release)
            {
                active = false;
                level = 0.0;
            }
        }
        else if (t < (double) attack)
            level = t / (double) attack;
        else if (t <= (double) attack + (double) hold)
            level = 1.0;
        else if (t < (double) attack + (double) hold + (double) decay)
            level = settings.sustain + (1.0 - settings.sustain) * fall ((t - (double) attack - (double) hold) / (double) decay);
        else
            level = settings.sustain;

        return level * peakGain;
    }

private:
    double fall (double x) const
    {
        if (logarithmic)
            return 1.0 - std::log (1.0 + x * (100.0 * exponent - 1.0)) / std::log (100.0 * exponent);
        return std::pow (1.0 - x, exponent);
    }

    Settings settings;
    double peakGain;
    bool logarithmic;
    float attack, decay, hold, release;
    double exponent;
    double position = 0.0, level = 0.0, releaseStart = 0.0;
    bool active = true, releasing = false;
};
} // namespace

// Every style's attack, hold, decay and release, rendered in spans of
// changing lengths at changing places of the host block, against the plain
// per-sample form: within 1e-5 of full scale.
TEST (PyxADSRTest, EachStyleFollowsThePerSampleFormOverSpansOfAnyLength)
{
    struct Case { float attack, decay, sustain, release; int releaseAt; };
    const Case cases[] = {
        { 0.003f, 0.05f, 0.0f, 0.04f, 6000 },   // released in the sustain
        { 0.02f, 0.25f, 0.35f, 0.1f, 4000 },    // released in the decay
        { 0.0f, 0.01f, 0.8f, 0.007f, 100 },     // no attack, released in the decay (or the analog attack)
        { 0.05f, 0.03f, 0.2f, 0.02f, 1500 },    // released in the attack
        { 0.001f, 0.5f, 0.999f, 0.3f, 30000 },  // a decay of very small range
    };
    const int spanLengths[] = { 512, 1, 37, 256, 3, 100, 7, 64 };
    const int spanStarts[] = { 0, 5, 128 };
    constexpr float sampleRate = 48000.0f, holdSeconds = 0.002f, gain = 0.8f;

    for (int style = PyxADSR::pyx1; style <= PyxADSR::pyx1Analog; ++style)
        for (const auto curve : { 0.0f, 0.4f, 1.0f })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (testing::Message() << "style " << style << " curve " << curve << " decay " << c.decay
                                                 << " sustain " << c.sustain);
                const Settings settings { style, c.attack, c.decay, c.sustain, c.release, curve };
                PreparedEnvelope prepared { sampleRate };
                auto& env = prepared.env;
                env.setHoldTime (holdSeconds);
                startNote (env, settings, gain);
                ReferenceEnvelope reference (settings, holdSeconds, sampleRate, gain);

                std::vector<float> host (blockSize + 128);
                int rendered = 0;

                for (int span = 0; env.isActive() || rendered <= c.releaseAt; ++span)
                {
                    const auto start = spanStarts[(size_t) span % std::size (spanStarts)];
                    auto n = spanLengths[(size_t) span % std::size (spanLengths)];

                    if (rendered < c.releaseAt)
                        n = std::min (n, c.releaseAt - rendered);
                    else if (rendered == c.releaseAt)
                    {
                        env.startRelease();
                        reference.startRelease();
                    }

                    env.renderBlock (n, start);
                    env.render (host.data(), start, n);

                    for (int i = 0; i < n; ++i)
                    {
                        ASSERT_NEAR (host[(size_t) (start + i)], reference.next(), 1.0e-5) << "sample " << rendered + i;

                        if (env.isBlockConstant())
                            ASSERT_EQ (host[(size_t) (start + i)], host[(size_t) start]) << "a constant span at " << rendered;
                    }

                    rendered += n;
                    ASSERT_LT (rendered, 100000) << "the release never ended";
                }

                EXPECT_EQ (reference.next(), 0.0) << "the reference ends with the envelope";
            }
}
