/*
 * Tests how a wavetable frame becomes the outline drawn for an oscillator. Most tests build the
 * outline directly from a rising ramp, whose value tells the position in the cycle, and look at
 * the column maxima. One test goes through the whole display: it writes a table file, loads it,
 * reports it to the listeners and reads which frame the morph value picks.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/panels/oscillators/PyxWavetableDisplay.h"

#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
constexpr int frameSize = 2048;

// One cycle rising from -1 to 1: every column tells where in the cycle it lies.
std::vector<float> rampCycle()
{
    std::vector<float> cycle (frameSize);

    // Sample 0 is -1, sample 1024 is 0 and the last one is just below 1, so the value falls
    // steeply only where a new cycle begins.
    for (int i = 0; i < frameSize; ++i)
        cycle[(size_t) i] = -1.0f + 2.0f * (float) i / (float) frameSize;

    return cycle;
}

WavetableOutline outlineOf (int columns, float pulseFactor, float sync, float phase)
{
    const auto cycle = rampCycle();
    WavetableOutline outline;
    // The column count is set before build(), which then fills that many columns from the cycle.
    outline.setNumColumns (columns);
    outline.build (cycle.data(), frameSize, pulseFactor, sync, phase);
    return outline;
}

int countCycleStarts (const std::vector<float>& maxima)
{
    // Starts at 1 because the first cycle has no drop before it. Within a ramp the maxima rise, so
    // a fall of more than 0.5 marks the next start.
    int starts = 1;

    for (size_t i = 1; i < maxima.size(); ++i)
        if (maxima[i] < maxima[i - 1] - 0.5f)
            ++starts;

    return starts;
}

// Tells the display of a finished table the way the loader does: under the
// oscillator data's lock.
void reportTable (PyxWavetableOscData& data, PyxWavetable::Ptr table)
{
    const juce::ScopedLock sl (data.lock);
    data.wavetable = table;

    for (auto* listener : data.listeners)
        listener->wavetableChanged (data, table);
}

TEST (PyxWavetableDisplayTest, MorphPicksTheFrameOfAThreeDimensionalTable)
{
    std::vector<float> frames ((size_t) (64 * frameSize));

    // The integer division gives the frame number, so frame n holds the constant n / 64 and frame
    // 32 holds 0.5.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = (float) (i / frameSize) / 64.0f;

    const auto file = pyx::test::writeMonoFile (pyx::test::makeTestFolder ("wavetableDisplay").getChildFile ("3D Ramp.wav"),
                                                frames);
    PyxWavetable::Ptr table (new PyxWavetable (file, true));
    table->load();
    ASSERT_EQ (table->getNumFrames(), 64);

    auto processor = pyx::test::makeProcessor();
    PyxWavetableDisplay display (*processor, 0, processor->mainOscParameters[0], processor->synth.oscData[0]);
    display.setSize (200, 60);
    // The display is a listener only once it exists, so the table is reported after it has been
    // built.
    reportTable (processor->synth.oscData[0], table);

    // A morph of 0.5 gives frame 32 of 64, while 1.0 must stay on the last frame, 63, rather than
    // run on to 64.
    for (auto [morph, frame] : { std::pair { 0.5f, 32 }, { 0.0f, 0 }, { 1.0f, 63 } })
    {
        processor->mainOscParameters[0].morph->setValueNotifyingHost (morph);
        display.refresh();
        EXPECT_EQ (display.getFrameIndex(), frame) << morph;
    }

    // The last morph was 1.0, and frame 63 holds 63 / 64, about 0.98, so the outline must lie well
    // above zero.
    EXPECT_GT (display.getOutline().getMaxima().front(), 0.4f);
}

TEST (PyxWavetableDisplayTest, SyncRepeatsTheCycleSixteenTimes)
{
    EXPECT_EQ (countCycleStarts (outlineOf (256, 1.0f, 0.0f, 0.0f).getMaxima()), 1);
    EXPECT_EQ (countCycleStarts (outlineOf (256, 1.0f, 1.0f, 0.0f).getMaxima()), 16);
}

TEST (PyxWavetableDisplayTest, HalfPulseWidthSqueezesTheCycleIntoTheLeftHalf)
{
    const auto outline = outlineOf (200, 0.5f, 0.0f, 0.0f);
    const auto& maxima = outline.getMaxima();

    // A pulse factor of 0.5 leaves 100 of the 200 columns for the cycle. Just these are counted,
    // as the fall to zero after them would look like another start.
    EXPECT_EQ (countCycleStarts ({ maxima.begin(), maxima.begin() + 100 }), 1);
    // Column 99 lies near the ramp's top, which shows that the whole cycle was squeezed in and not
    // cut off halfway.
    EXPECT_GT (maxima[99], 0.9f);

    for (size_t i = 100; i < maxima.size(); ++i)
        ASSERT_EQ (maxima[i], 0.0f) << i;
}

TEST (PyxWavetableDisplayTest, PhaseRotatesTheColumns)
{
    const auto plain = outlineOf (200, 1.0f, 0.0f, 0.0f).getMaxima();
    const auto shifted = outlineOf (200, 1.0f, 0.0f, 0.25f).getMaxima();

    // A phase of 0.25 over 200 columns is 50, so column 0 shows what column 50 showed before; the
    // modulo wraps the last 50 round to the start.
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ (shifted[i], plain[(i + 50) % plain.size()]) << i;
}
} // namespace
