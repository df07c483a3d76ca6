// Every model of the filter bank, run as a voice runs it (through the bank's
// stereo pass, one channel), over sample rates, cutoffs, resonances and signals.

#include "engine/filters/SynthFilterBank.h"
#include "support/MallocCounter.h"
#include "support/FilterTestRig.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <map>

namespace
{
using namespace pyx::test;

enum class Response { lowPass, highPass, other };

// Models whose passband is plainly below or above the cutoff.
Response responseOf (const juce::String& name)
{
    // Models are looked up by their exact name. One that is renamed or missing here counts as
    // Response::other, and its passband test is then skipped rather than failed.
    static const std::map<juce::String, Response> responses {
        { "Roly", Response::lowPass },       { "Mogy - LP", Response::lowPass },
        { "Mogy - HP", Response::highPass }, { "Corgy", Response::lowPass },
        { "EMS VCS3", Response::lowPass },   { "Ober - LP", Response::lowPass },
        { "Ober - HP", Response::highPass }, { "LP 6", Response::lowPass },
        { "LP 12", Response::lowPass },      { "LP 12T", Response::lowPass },
        { "HP 12T", Response::highPass },    { "2-Pole", Response::lowPass },
        { "2-Pole + saturated", Response::lowPass },
        { "2-Pole HP", Response::highPass }, { "2-Pole HP + saturated", Response::highPass },
        { "4-Pole", Response::lowPass },     { "2-Pole Vintage", Response::lowPass },
        { "2-Pole Vintage HP", Response::highPass },
        { "4-Pole Vintage", Response::lowPass },
        { "4-Pole Vintage HP", Response::highPass },
        { "LP + Distortion", Response::lowPass },
        { "LP + Drive", Response::lowPass },
    };
    const auto found = responses.find (name);
    return found != responses.end() ? found->second : Response::other;
}

// Counts the models of a bank built just for this, so a model added to the bank is tested without
// a change here.
int bankSize()
{
    SynthFilterBank bank;
    buildFilterBank (bank);
    return bank.models.size();
}

// A bank with one model selected and prepared for a sample rate, run with a
// unit pre/post gain.
class SelectedModel
{
public:
    SelectedModel (int modelIndex, double sampleRate)
    {
        buildFilterBank (bank);
        // select() counts models from 1, so index 0 is selected as 1. The selection has to come
        // first, since the next line prepares whatever is selected.
        bank.select (modelIndex + 1);
        prepareFilter (*bank.selected, sampleRate);
    }

    const juce::String& name() const { return bank.selected->name; }

    // The cutoffs must be at least as long as the input, as both are read at the same offset. The
    // null second channel makes the bank run one channel only.
    Signal run (Signal input, const Signal& cutoffs, float resonance)
    {
        const Signal resonances (input.size(), resonance);
        const Signal gains (input.size(), 1.0f);
        for (size_t start = 0; start < input.size(); start += blockSize)
        {
            // The last block takes the remainder: 24000 samples make 187 blocks of 128 and one of
            // 64.
            const auto n = (int) std::min (blockSize, input.size() - start);
            bank.process (input.data() + start, nullptr, cutoffs.data() + start, resonances.data() + start,
                                 gains.data() + start, n);
        }
        return input;
    }

    Signal run (Signal input, float cutoff, float resonance)
    {
        // The size is read here, before the next line moves the input away.
        const Signal cutoffs (input.size(), cutoff);
        return run (std::move (input), cutoffs, resonance);
    }

private:
    static constexpr size_t blockSize = 128;
    SynthFilterBank bank;
};

// Cutoff gliding exponentially 20 Hz -> 20 kHz -> 20 Hz, twice.
Signal sweptCutoffs (int numSamples)
{
    Signal c ((size_t) numSamples);
    // The sine's magnitude is the position on a logarithmic scale: 0 gives 20 Hz, 0.5 gives 20 *
    // 31.6 = 632 Hz and 1 gives 20 kHz.
    for (int i = 0; i < numSamples; ++i)
        c[(size_t) i] = 20.0f * std::pow (1000.0f, std::abs (std::sin (2.0f * 3.1415927f * (float) i / (float) numSamples)));
    return c;
}

// Above this the output counts as running away. The loudest intended
// ringing (the all-pass cascades at feedback -0.9999, the Q-40 band-passes)
// stays in the low hundreds over these runs; an unstable loop passes it or
// turns non-finite long before a run ends.
constexpr float runawayLevel = 1000.0f;

// The parameter is the model's index in the bank, counted from 0.
class FilterModelTableTest : public ::testing::TestWithParam<int>
{
};

// Below 40 kHz the 20 kHz cutoff limit lies above half the sample rate.
TEST_P (FilterModelTableTest, OutputStaysFiniteAndBounded)
{
    // Six rates, three resonances, three signals and four cutoff courses (three fixed, one swept)
    // make 216 runs per model.
    for (const double sampleRate : { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        const int n = (int) (sampleRate / 2);
        const Signal signals[] = { whiteNoise (n), saw (110.0, sampleRate, n), square (55.0, sampleRate, n) };
        const char* const signalNames[] = { "noise", "saw", "square" };

        for (const float resonance : { 0.25f, 4.0f, 40.0f })
        {
            for (size_t s = 0; s < std::size (signals); ++s)
            {
                for (const float cutoff : { 20.0f, 1000.0f, 20000.0f })
                {
                    // A new model for each run, so ringing left by one setting cannot hide or
                    // cause a failure in the next.
                    SelectedModel model (GetParam(), sampleRate);
                    SCOPED_TRACE (model.name() + " at " + juce::String (sampleRate) + " Hz, cutoff "
                                  + juce::String (cutoff) + ", resonance " + juce::String (resonance)
                                  + ", " + signalNames[s]);
                    const auto out = model.run (signals[s], cutoff, resonance);
                    // Finiteness is asserted before the peak, because comparisons with NaN are
                    // false and a peak found by comparing could miss one.
                    ASSERT_TRUE (allFinite (out));
                    ASSERT_LT (peak (out), runawayLevel);
                }

                SelectedModel model (GetParam(), sampleRate);
                SCOPED_TRACE (model.name() + " at " + juce::String (sampleRate) + " Hz, swept cutoff, resonance "
                              + juce::String (resonance) + ", " + signalNames[s]);
                const auto out = model.run (signals[s], sweptCutoffs (n), resonance);
                ASSERT_TRUE (allFinite (out));
                ASSERT_LT (peak (out), runawayLevel);
            }
        }
    }
}

TEST_P (FilterModelTableTest, AttenuatesOutsideItsPassband)
{
    // The temporary model lives until the end of this statement, long enough for its name to be
    // looked up.
    const auto response = responseOf (SelectedModel (GetParam(), 48000.0).name());
    if (response == Response::other)
        GTEST_SKIP() << "neither low- nor high-pass";

    constexpr float cutoff = 1000.0f;
    // With the cutoff at 1 kHz a low-pass is tested at 2 kHz against 125 Hz, a high-pass at 500 Hz
    // against 8 kHz.
    const double stopTone = response == Response::lowPass ? 2.0 * cutoff : 0.5 * cutoff;
    const double passTone = response == Response::lowPass ? cutoff / 8.0 : 8.0 * cutoff;

    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        const int n = (int) (sampleRate / 4);
        const auto levelOf = [&] (double tone)
        {
            SelectedModel model (GetParam(), sampleRate);
            auto input = sine (tone, sampleRate, n);
            for (auto& v : input)
                v *= 0.25f;
            // The level is taken from the middle of the quarter second on, so the onset of the
            // tone does not count.
            return rms (model.run (input, cutoff, 0.7071f), (size_t) n / 2);
        };

        SCOPED_TRACE (juce::String (sampleRate) + " Hz");
        // A single pole is the tightest case: in the analog form it passes 0.447 at twice the
        // cutoff and 0.992 at an eighth of it, a ratio of 0.45, just under the limit.
        EXPECT_LT (levelOf (stopTone), 0.5f * levelOf (passTone));
    }
}

// A decaying filter settles to exact silence rather than running on
// denormal numbers, inside the flush-to-zero the processor's block runs with.
TEST_P (FilterModelTableTest, DecaysWithoutDenormals)
{
    // Acts until the end of the test, so it has to stand before the run it covers.
    const juce::ScopedNoDenormals noDenormals;
    SelectedModel model (GetParam(), 48000.0);
    auto input = whiteNoise (48000);
    // Noise for the first 0.1 s, then 0.9 s of zeros for the filter to decay in.
    std::fill (input.begin() + 4800, input.end(), 0.0f);
    const auto out = model.run (input, 1000.0f, 0.7071f);

    SCOPED_TRACE (model.name());
    EXPECT_TRUE (std::none_of (out.begin(), out.end(), [] (float v) { return std::fpclassify (v) == FP_SUBNORMAL; }));
    // The last 480 samples are the final 10 ms.
    EXPECT_LT (peak (Signal (out.end() - 480, out.end())), 1.0e-6f);
}

TEST_P (FilterModelTableTest, SelectsAndProcessesWithoutAllocating)
{
    SynthFilterBank bank;
    buildFilterBank (bank);
    // Everything that may allocate, such as building the bank, preparing the models and filling
    // the signals, happens before the counter is created.
    for (auto* model : bank.models)
        prepareFilter (*model, 48000.0);
    bank.drive.prepare (48000.0);
    // The ramp lasts 48 samples and so ends within the first block of 512; together the two
    // process() calls below cover the drive during and after a ramp.
    bank.driveRamp.set (20.0f, 48);

    auto samples = saw (110.0, 48000.0, 512);
    auto right = samples;
    const auto cutoffs = sweptCutoffs (512);
    const Signal resonances (512, 10.0f), gains (512, 2.0f);

    pyx::test::ScopedMallocCounter counter;
    bank.select (GetParam() + 1);
    bank.process (samples.data(), right.data(), cutoffs.data(), resonances.data(), gains.data(), 512);
    bank.process (samples.data(), right.data(), cutoffs.data(), resonances.data(), gains.data(), 512); // the ramp has ended: the drive runs in the pass
    // Selecting 0 is still inside the count, so changing away from the model may not allocate or
    // lock either.
    bank.select (0);
    EXPECT_EQ (counter.getCalls(), 0u);
    EXPECT_EQ (counter.getLocks(), 0u);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique.
// Each other character becomes an underscore, so "2-Pole + saturated" turns into
// "2_Pole___saturated", and the leading number keeps apart names that would end up equal.
std::string modelTestName (const ::testing::TestParamInfo<int>& info)
{
    SynthFilterBank bank;
    buildFilterBank (bank);
    std::string name;
    for (const auto c : bank.models[info.param]->name)
        name += juce::CharacterFunctions::isLetterOrDigit (c) ? (char) c : '_';
    return std::to_string (info.param + 1) + "_" + name;
}

// Range leaves out its end, so the indices run from 0 to bankSize() - 1.
INSTANTIATE_TEST_SUITE_P (AllModels, FilterModelTableTest, ::testing::Range (0, bankSize()), modelTestName);
} // namespace
