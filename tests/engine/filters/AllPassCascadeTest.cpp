// The all-pass cascade models against the plain per-sample form of their
// equations, over blocks of many lengths and with the coefficients refreshed
// while cutoff and resonance glide, as the block coefficient policy does it.

#include "engine/filters/AllPassCascade.h"
#include "engine/filters/DisperserAPFilter.h"
#include "engine/filters/PYX1APFilter.h"
#include "FilterResponse.h"
#include "support/FilterReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
using namespace pyx::test;

constexpr float rate = 48000.0f;
// At full resonance and low cutoffs the plain form's own rounding drifts by
// about 1e-5 from exact arithmetic within a few thousand samples, so longer
// runs would compare rounding rather than equations.
constexpr int length = 1024;

// Runs the block coefficient policy alone and notes the coefficient and the
// feedback gain each sample is given.
class PolicyProbe final : public SynthFilter
{
public:
    PolicyProbe() : SynthFilter ("probe", "probe") {}

    void reset() override { updateCountdown = 0; }

    void updateCoefficients() override
    {
        coefficient = allPassCascade::coefficient (cutoff, sampleRate);
        feedback = allPassCascade::feedback (resonance);
    }

    void processStereo (float* left, float*, const float* cutoffs, const float* resonances, int numSamples,
                        const FilterSlotStages&) override
    {
        runWithCoefficientPolicy (left, nullptr, cutoffs, resonances, numSamples, {}, [this] (StereoLanes x)
        {
            coefficients.push_back (coefficient);
            feedbacks.push_back (feedback);
            return x;
        });
    }

    float coefficient = 0.0f, feedback = 0.0f;
    Signal coefficients, feedbacks;
};

struct Controls
{
    juce::String name;
    Signal cutoffs, resonances;
};

Controls constant (float cutoff, float resonance)
{
    return { "cutoff " + juce::String (cutoff) + " Hz, resonance " + juce::String (resonance),
             Signal (length, cutoff), Signal (length, resonance) };
}

// The cutoff glides exponentially from one end to the other; the resonance
// glides too unless it is given.
Controls glide (float fromCutoff, float toCutoff, float resonance = -1.0f)
{
    Controls c { "cutoff " + juce::String (fromCutoff) + " to " + juce::String (toCutoff) + " Hz, resonance "
                     + (resonance < 0.0f ? juce::String ("0.25 to 40") : juce::String (resonance)),
                 Signal (length), Signal (length) };
    for (int i = 0; i < length; ++i)
    {
        const float position = (float) i / (float) (length - 1);
        c.cutoffs[(size_t) i] = fromCutoff * std::pow (toCutoff / fromCutoff, position);
        c.resonances[(size_t) i] = resonance < 0.0f ? 0.25f + 39.75f * position : resonance;
    }
    return c;
}

// Runs both channels (or the left alone) through the model in blocks whose
// lengths repeat the pattern.
void runBlocks (SynthFilter& model, Signal& left, Signal* right, const Controls& controls,
                const std::vector<int>& pattern)
{
    prepareFilter (model, rate);
    for (size_t start = 0, block = 0; start < left.size(); ++block)
    {
        const int n = (int) std::min<size_t> ((size_t) pattern[block % pattern.size()], left.size() - start);
        model.processStereo (left.data() + start, right != nullptr ? right->data() + start : nullptr,
                             controls.cutoffs.data() + start, controls.resonances.data() + start, n, {});
        start += (size_t) n;
    }
}

Signal reference (const Signal& input, int numPoles, const PolicyProbe& probe)
{
    AllPassCascadeReference cascade (numPoles);
    Signal out (input.size());
    for (size_t i = 0; i < input.size(); ++i)
        out[i] = cascade.process (input[i], probe.coefficients[i], probe.feedbacks[i]);
    return out;
}

struct Model
{
    std::function<std::unique_ptr<SynthFilter>()> make;
    int numPoles;
};

std::vector<Model> models()
{
    std::vector<Model> list;
    for (const int poles : { 6, 20, 40 })
        list.push_back ({ [poles] { return std::make_unique<PYX1APFilter> (poles); }, poles });
    for (const int poles : { 1, 2, 7, 8, 11, 40, 80 })
        list.push_back ({ [poles]
                          {
                              auto d = std::make_unique<DisperserAPFilter>();
                              d->numPoles = poles;
                              return d;
                          },
                          poles });
    return list;
}

TEST (AllPassCascade, MatchesThePerSampleFormOverBlockLengthsAndGlidingControls)
{
    std::vector<Controls> table;
    for (const float cutoff : { 100.0f, 1200.0f, 9000.0f })
        for (const float resonance : { 0.25f, 4.0f, 40.0f })
            table.push_back (constant (cutoff, resonance));
    for (const float resonance : { 0.25f, 4.0f, 40.0f })
        table.push_back (glide (100.0f, 9000.0f, resonance));
    table.push_back (glide (9000.0f, 100.0f));

    const std::vector<std::vector<int>> patterns { { 512 }, { 1, 7, 64, 509, 3, 8 } };

    const auto left = [] { auto s = saw (110.0, rate, length); for (auto& v : s) v *= 0.5f; return s; }();
    const auto right = [] { auto s = whiteNoise (length, 99); for (auto& v : s) v *= 0.5f; return s; }();

    for (const auto& m : models())
        for (const auto& controls : table)
            for (const auto& pattern : patterns)
            {
                PolicyProbe probe;
                Signal ignored (length);
                runBlocks (probe, ignored, nullptr, controls, pattern);

                auto model = m.make();
                const auto what = model->name + " (" + juce::String (m.numPoles) + " poles), " + controls.name
                                  + ", blocks from " + juce::String (pattern.front());

                auto outLeft = left, outRight = right;
                runBlocks (*model, outLeft, &outRight, controls, pattern);
                expectMatches (outLeft, reference (left, m.numPoles, probe), what + ", left");
                expectMatches (outRight, reference (right, m.numPoles, probe), what + ", right");

                auto alone = right;
                runBlocks (*model, alone, nullptr, controls, pattern);
                expectMatches (alone, outRight, what + ", right channel alone");
            }
}
} // namespace
