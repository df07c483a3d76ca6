#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>

// The impulse files under "IR Presets", shared by every convolution editor
// and read on the file work queue, never on the message thread. Each refresh
// asks for a scan (every editor asks when it is made, so an impulse added
// since shows up); refreshes asked for while a scan still waits to start are
// served by that scan. A finished scan that changed the list reaches the
// listeners on the message thread. Message thread only.
class ImpulseFileIndex : private juce::DeletedAtShutdown
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void impulseFilesChanged() = 0;
    };

    // The last scan's list: empty until the first scan is in.
    const juce::Array<juce::File>& getFiles() const noexcept { return files; }

    void refresh();
    // Whether a scan asked for has yet to deliver its list.
    bool isRefreshing() const noexcept { return scansInFlight > 0; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    ~ImpulseFileIndex() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (ImpulseFileIndex, false)

private:
    ImpulseFileIndex() = default;

    void scanned (const juce::Array<juce::File>& scan);

    juce::Array<juce::File> files;
    juce::ListenerList<Listener> listeners;
    int scansInFlight = 0;
    // Set while a scan waits on the queue; the scan clears it as it starts.
    std::shared_ptr<std::atomic<bool>> scanWaiting = std::make_shared<std::atomic<bool>> (false);

    JUCE_DECLARE_WEAK_REFERENCEABLE (ImpulseFileIndex)
    JUCE_DECLARE_NON_COPYABLE (ImpulseFileIndex)
};
