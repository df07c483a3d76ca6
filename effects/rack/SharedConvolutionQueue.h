#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

// The impulse-loading queue that the convolutions of one rack share. Its
// background thread (the framework's, which looks for work every 10 ms)
// lives only while a convolution holds the queue: the first to ask makes it,
// and it goes with the last holder. Owned by the rack.
class SharedConvolutionQueue
{
public:
    // The queue, made when no one holds it. Never on the audio thread.
    std::shared_ptr<juce::dsp::ConvolutionMessageQueue> acquire();

private:
    juce::CriticalSection lock;
    std::weak_ptr<juce::dsp::ConvolutionMessageQueue> queue;
};
