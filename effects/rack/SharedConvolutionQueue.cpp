/*
 * Hands out one shared queue under a lock, keeping only a weak reference to it itself.
 */
#include "effects/rack/SharedConvolutionQueue.h"

std::shared_ptr<juce::dsp::ConvolutionMessageQueue> SharedConvolutionQueue::acquire()
{
    const juce::ScopedLock sl (lock);
    auto held = queue.lock();

    if (held == nullptr)
    {
        held = std::make_shared<juce::dsp::ConvolutionMessageQueue>();
        queue = held;
    }

    return held;
}
