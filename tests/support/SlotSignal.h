#pragma once

#include "effects/rack/FxModule.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::test
{
// Runs blocks of a tone (a 220 Hz sine with its third harmonic, peaking near
// amplitude, the right channel at 0.8 of the left) through the slot, as the
// audio thread would, at the rate the slot was prepared for.
void playToneThroughSlot (FxModule& slot, float amplitude, int numBlocks, int blockSize, double sampleRate);

// Polls every level meter and gain-reduction bar under root once, as their
// timers do while shown (nothing is shown without a window).
void pollMeters (juce::Component& root);
} // namespace pyx::test
