#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>
#include <optional>

// The instance's own notices to the host (its program list, the current
// program, a state edited outside the parameters), delivered on the message
// thread. On Linux that thread is the instance's own until an editor is
// attached, while the host releases an instance on its own thread, and the
// framework calls the wrapper's listener outside its lock: a notice must never
// be in flight while the host takes the wrapper down. Hosts deactivate an
// instance before they release it, so notices reach the host only while the
// instance is active. Deactivating waits for a notice being delivered (never
// for the message thread itself, which a host's thread may be waiting on);
// what comes while inactive is merged and sent after the next activation.
class HostNotices : private juce::AsyncUpdater
{
public:
    using Details = juce::AudioProcessorListener::ChangeDetails;

    explicit HostNotices (juce::AudioProcessor& processorToNotify);
    ~HostNotices() override;

    // Any thread but the audio thread: delivered at once on the message
    // thread, later from elsewhere.
    void send (const Details& details);

    // The host's thread, from prepareToPlay and releaseResources.
    void activate();
    void deactivate();

private:
    void handleAsyncUpdate() override;
    void deliver();

    juce::AudioProcessor& processor;
    // Held while a notice is delivered; recursive, as a host may deactivate
    // the instance from inside the notice.
    std::recursive_mutex deliveryLock;
    bool active = false;
    std::mutex pendingLock;
    std::optional<Details> pending;
};
