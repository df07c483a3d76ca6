#include "effects/rack/EffectFactory.h"
#include "effects/rack/EffectTypes.h"
#include "support/MallocCounter.h"
#include "support/RackTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using pyx::test::RackRig;

namespace
{
constexpr double rate = 44100.0;
constexpr int blockSize = 512;

// What moves a loop filter's corner: the control's value set at block starts
// (automation) or a square wave in its modulation buffer.
struct Motion
{
    int control;          // 1 .. 8
    bool modulated;       // false: the value flips between 0 and 1
    double periodSamples; // of a whole cycle
};

struct Setting
{
    int control;
    float value;
};

// The loudest output sample of ten seconds of noise through a module of the
// type while its control moves (infinity once a sample was not finite), and
// how many allocations its blocks made after the first.
std::pair<float, std::size_t> loudestUnderMotion (int type, const Motion& motion, std::initializer_list<Setting> settings)
{
    RackRig rig;
    auto& slot = *rig.rack.inserts[0];
    auto& block = slot.getParameters();
    auto module = createEffectModule (slot, block, type);
    for (const auto& s : settings)
        block.ctrl[(size_t) s.control - 1]->setValue (s.value);
    module->prepareToPlay (rate, blockSize);

    auto& moved = *block.ctrl[(size_t) motion.control - 1];
    if (motion.modulated)
    {
        moved.useCount = 1;
        moved.modulationBuffer.setSize (1, blockSize);
    }
    const auto high = [&] (long n) { return std::fmod ((double) n, motion.periodSamples) < 0.5 * motion.periodSamples; };

    juce::Random random (3);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    auto loudest = 0.0f;
    std::size_t allocations = 0;

    for (long start = 0; start < (long) (10.0 * rate); start += blockSize)
    {
        if (motion.modulated)
            for (int i = 0; i < blockSize; ++i)
                moved.modulationBuffer.setSample (0, i, high (start + i) ? 1.0f : -1.0f);
        else
            moved.setValue (high (start) ? 1.0f : 0.0f);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() - 0.5f);

        {
            pyx::test::ScopedMallocCounter counter;
            module->processBlock (buffer, midi);
            allocations += start > 0 ? counter.getCalls() : 0;
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto v = std::abs (buffer.getSample (c, i));
                if (! std::isfinite (v))
                    return { INFINITY, allocations };
                loudest = std::max (loudest, v);
            }
    }
    return { loudest, allocations };
}
} // namespace

// Noise of peak 0.5 in: a bounded loop gives out a few times that at most.
TEST (LoopFilters, StayBoundedWithoutAllocatingWhileTheirCornersJump)
{
    using namespace pyx::effects;
    struct Case
    {
        const char* what;
        int type;
        Motion motion;
        std::initializer_list<Setting> settings;
    };
    const Case cases[] = {
        { "Hall, low shelf automated every 4096 samples", hall, { 5, false, 2 * 4096.0 }, {} },
        { "Hall, low shelf under a 12 Hz square", hall, { 5, true, rate / 12.0 }, {} },
        { "Hall, high shelf under a 12 Hz square", hall, { 6, true, rate / 12.0 }, {} },
        { "Plate, low damping flipped every 93 ms", plate, { 6, false, 2 * 0.093 * rate }, {} },
        { "Plate, high damping under a 12 Hz square", plate, { 5, true, rate / 12.0 }, {} },
        { "Delay at 90 % feedback, high-pass under a 20 Hz square", delay, { 6, true, rate / 20.0 }, { { 4, 0.9f } } },
        { "Ping-Pong at 90 % feedback, low-pass under a 20 Hz square", pingPong, { 7, true, rate / 20.0 }, { { 4, 0.9f } } },
        { "Delay at 90 % feedback, time under a 2 Hz square", delay, { 1, true, rate / 2.0 }, { { 4, 0.9f } } },
        { "Plate, size flipped every 93 ms", plate, { 2, false, 2 * 0.093 * rate }, {} },
    };

    for (const auto& c : cases)
    {
        const auto [loudest, allocations] = loudestUnderMotion (c.type, c.motion, c.settings);
        EXPECT_LT (loudest, 4.0f) << c.what;
        EXPECT_EQ (allocations, 0u) << c.what;
    }
}
