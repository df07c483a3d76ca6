/*
 * Feeds a slot with a test tone and then makes the meters take a reading without running timers.
 * Meters are polled by walking the component tree.
 */
#include "support/SlotSignal.h"

#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/effects/editors/dynamics/GainReductionMeter.h"

#include <cmath>

namespace pyx::test
{
void playToneThroughSlot (FxModule& slot, float amplitude, int numBlocks, int blockSize, double sampleRate)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    // The sample count runs on across blocks, so the tone has no phase jump at a block boundary.
    for (int block = 0, sample = 0; block < numBlocks; ++block)
    {
        for (int i = 0; i < blockSize; ++i, ++sample)
        {
            const auto phase = juce::MathConstants<double>::twoPi * 220.0 * sample / sampleRate;
            // The sum of the two sines peaks at about 0.92, so an amplitude of 0.5 gives a left
            // peak of about 0.38.
            const auto v = (float) (amplitude / 1.2 * (std::sin (phase) + 0.3 * std::sin (3.0 * phase)));
            buffer.setSample (0, i, v);
            buffer.setSample (1, i, 0.8f * v);
        }

        slot.processBlock (buffer, midi);
    }
}

void pollMeters (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* meter = dynamic_cast<PeakMeterComponent*> (child))
            meter->timerCallback();
        else if (auto* bar = dynamic_cast<GainReductionMeter*> (child))
            bar->timerCallback();

        // Descends into meters too; root itself is not polled, just what lies below it.
        pollMeters (*child);
    }
}
} // namespace pyx::test
