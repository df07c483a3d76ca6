// Both channels of a filter slot run through a model in one pass; each must
// come out as the plain per-sample form of the model's equations gives it
// for that channel alone.

#include "engine/filters/DisperserAPFilter.h"
#include "engine/filters/SynthFilterBank.h"
#include "FilterResponse.h"
#include "support/FilterReference.h"

#include <gtest/gtest.h>

namespace
{
using namespace pyx::test;

constexpr double rate = 48000.0;
constexpr int length = 512;

void expectBothChannelsMatch (SynthFilter& model)
{
    // Left gets a saw and right gets noise, so channels that were swapped or leaked into each
    // other would miss their references.
    const auto left = [] { auto s = saw (110.0, rate, length); for (auto& v : s) v *= 0.5f; return s; }();
    const auto right = [] { auto s = whiteNoise (length, 99); for (auto& v : s) v *= 0.5f; return s; }();

    for (const float cutoff : { 100.0f, 1200.0f, 9000.0f })
        for (const float resonance : { 0.25f, 4.0f, 40.0f })
        {
            prepareFilterAt (model, rate, cutoff, resonance);

            // Both references are taken after preparation and before processStereo advances the
            // model's state.
            const auto expectedLeft = referenceOutput (model, left);
            const auto expectedRight = referenceOutput (model, right);
            // An empty reference means there is no plain form to compare with. The assertion
            // leaves this function, so such a model fails instead of passing untested, and the
            // caller's loop goes on to the next one.
            ASSERT_FALSE (expectedLeft.empty()) << model.name << " has no reference";

            auto outLeft = left, outRight = right;
            const Signal cutoffs ((size_t) length, cutoff), resonances ((size_t) length, resonance);
            // Empty stages put no gain or drive around the model, as the references cover its
            // equations alone.
            model.processStereo (outLeft.data(), outRight.data(), cutoffs.data(), resonances.data(), length, {});

            const auto what = model.name + " at " + juce::String (cutoff) + " Hz, resonance " + juce::String (resonance);
            expectMatches (outLeft, expectedLeft, what + ", left");
            expectMatches (outRight, expectedRight, what + ", right");
        }
}

TEST (StereoFilterPass, EveryModelRunsEachChannelAsItsEquationsDo)
{
    SynthFilterBank bank;
    buildFilterBank (bank);
    for (auto* model : bank.models)
        expectBothChannelsMatch (*model);

    // Built directly and not fetched from the bank, but held to the same comparison.
    DisperserAPFilter disperser;
    expectBothChannelsMatch (disperser);
}
} // namespace
