/*
 * Changes a parameter on a separate thread, as host automation would, and checks that this thread
 * neither allocates nor takes a lock, and that the panel shows the value once the message loop
 * runs. Three panels go through the same loop, each described by its parameter, the value to set
 * and a predicate that reads the panel.
 */
#include "core/PyxAudioProcessor.h"
#include "core/parameters/IntParameter.h"
#include "engine/modulation/LFOGenerator.h"
#include "ui/panels/lfo/LfoTableComp.h"
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "support/ComponentSearch.h"
#include "support/MallocCounter.h"
#include "support/MessageLoop.h"
#include "support/PluginInstance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace
{
using pyx::test::findNamed;

// A panel that follows one parameter, what the audio thread sets it to, and
// whether the panel shows that value.
struct FollowingPanel
{
    const char* name;
    std::unique_ptr<juce::Component> panel;
    PluginParameter& parameter;
    float automatedValue;
    std::function<bool()> showsIt;
};

// A change arriving on the audio thread (the host's automation, a learned
// controller) reaches the panel without the thread taking a lock: posting a
// message takes the message queue's lock, which the message thread holds
// while it takes messages off.
TEST (PanelAutomationTest, APanelFollowsAnAudioThreadChangeWithoutTheThreadTakingALockOrAllocating)
{
    const auto processor = pyx::test::makeProcessor();
    // The range ends at the last shape, so the normalised value 1.0 used below selects numShapes -
    // 1.
    IntParameter lfoShape ("shape", "Shape", 0, LFOGenerator::numShapes - 1, 0, 1, {});
    auto& wavetableBypass = *processor->mainOscParameters[1].mixer.filterBypass;
    auto& samplerBypass = *processor->samplerOscData[1].firstZone.mixer.filterBypass;

    auto wavetable = std::make_unique<PyxWavetableOscComponent> (*processor, 1, processor->mainOscParameters[1],
                                                                 processor->synth.oscData[1]);
    auto sampler = std::make_unique<PyxSamplerOscComponent> (*processor, 4, processor->samplerOscData[1],
                                                             processor->synth.samplerSlots[1]);
    auto lfo = std::make_unique<LfoTableComp> (lfoShape);
    // Taken before the panels move into the table. Moving a unique_ptr leaves the component where
    // it is, so these references and the lambdas that capture them stay valid.
    auto& wavetableMix = *findNamed<juce::Slider> (*wavetable, "filterMixKnob");
    auto& samplerMix = *findNamed<juce::Slider> (*sampler, "samplerFilterMixKnob");
    auto& lfoPreview = *lfo;
    // The predicate compares one value, number 100, of the preview with this shape. The
    // ASSERT_FALSE before the change shows that the starting shape differs there.
    const auto* lastShape = LFOGenerator::getShapeValues (LFOGenerator::numShapes - 1);

    FollowingPanel panels[] = {
        { "wavetable oscillator", std::move (wavetable), wavetableBypass, 1.0f, [&] { return ! wavetableMix.isEnabled(); } },
        { "sampler oscillator", std::move (sampler), samplerBypass, 1.0f, [&] { return ! samplerMix.isEnabled(); } },
        { "LFO shape", std::move (lfo), lfoShape, 1.0f,
          [&] { return ! lfoPreview.getPreview().empty() && lfoPreview.getPreview()[100] == lastShape[100]; } },
    };
    pyx::test::runMessageLoopFor (30);

    {
        // A lock taken on purpose proves that the counter notices one; without it, the zero counts
        // below would mean nothing.
        const pyx::test::ScopedMallocCounter counter;
        const juce::CriticalSection section;
        const juce::ScopedLock held (section);
        ASSERT_GT (counter.getLocks(), 0u) << "the counter sees a critical section taken";
    }

    for (auto& following : panels)
    {
        SCOPED_TRACE (following.name);
        // The panel must not show the value beforehand, or the final check would pass without any
        // change arriving.
        ASSERT_FALSE (following.showsIt());
        std::size_t locks = 0, allocations = 0;

        std::thread audio ([&]
        {
            pyx::test::ScopedMallocCounter counter;
            following.parameter.setValue (following.automatedValue);
            // Both counts are read right after the call, still on the audio thread, so neither the
            // thread's start nor the message thread's work is measured.
            locks = counter.getLocks();
            allocations = counter.getCalls();
        });
        audio.join();

        EXPECT_EQ (locks, 0u);
        EXPECT_EQ (allocations, 0u);
        EXPECT_TRUE (pyx::test::runMessageLoopUntil (following.showsIt, 1000));
    }
}
} // namespace
