#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <optional>

class PluginProcessor;

// Remembers which preset file the owner's sound came from and whether it was
// edited since, and loads preset files into the owner through its state
// reader: at once on the message thread, on its own thread ("presetsManager")
// otherwise, always under the message-manager lock.
class PluginPresetManager : public juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The preset location changed: a preset was loaded, a folder was
        // chosen or a state was restored.
        virtual void presetChanged (PluginPresetManager* manager, const juce::File& location) = 0;
        // The modified flag changed to `modified`.
        virtual void hasBeenModifiedChanged (PluginPresetManager* manager, bool modified) = 0;
    };

    explicit PluginPresetManager (PluginProcessor& owner);
    ~PluginPresetManager() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void setPresetsRootFolder (const juce::File& folder) { presetsRootFolder = folder; }
    const juce::File& getPresetsRootFolder() const { return presetsRootFolder; }
    void setDefaultPresetFile (const juce::File& file) { defaultPresetFile = file; }
    const juce::File& getDefaultPresetFile() const { return defaultPresetFile; }
    void setPresetFileExtension (const juce::String& extension) { presetFileExtension = extension; }
    const juce::String& getPresetFileExtension() const { return presetFileExtension; }

    juce::File getLastPresetLocation() const;
    // The preset file last loaded successfully.
    juce::File getCurrentPresetFile() const;
    bool getHasBeenModified() const { return hasBeenModified.load(); }

    // Asks for a preset to be loaded; anything that is not an existing file
    // only becomes the remembered location. May be called on any thread.
    void setCurrentPresetFile (const juce::File& file);
    // Loads a preset file at once on the calling thread, without the
    // message-manager lock: a new owner's start sound, read before any host
    // or editor can reach the owner, so that nothing it sets lands after
    // them. Anything that is not an existing file only becomes the
    // remembered location.
    void loadBeforeFirstUse (const juce::File& file);
    // A preset file was just written from the owner's sound: it becomes the
    // current preset file and is announced, without loading it.
    void setSavedPresetFile (const juce::File& file);
    // Remembers and announces a location without loading anything.
    void setLastPresetLocation (const juce::File& location);
    // The location a restored state came from: remembered and announced like
    // any other, and also the current preset file when it names one (even one
    // this machine lacks), without loading it. A folder leaves no current file.
    void setRestoredPresetLocation (const juce::File& location);
    // Ignored while the owner is loading; listeners hear actual changes only.
    void setHasBeenModified (bool value);
    // Counts the preset loads and state restores completed so far; any
    // thread. An edit reported before the latest of them belongs to the
    // sound it replaced.
    juce::uint32 getCompletedLoads() const { return completedLoads.load(); }

    // Drops the load asked for and ends the loader thread: a load still
    // waiting for the message-manager lock gives up, one already reading
    // finishes first. The owner calls it before it restores a state of its
    // own and before it takes down anything a load writes into.
    void stopLoading();

    // Held while a state is restored: a load asked for before (the start
    // sound of a new instance, a preset chosen a moment earlier) is dropped,
    // one already reading ends first, and none starts until it is released.
    class ScopedRestore
    {
    public:
        explicit ScopedRestore (PluginPresetManager& manager);
        ~ScopedRestore();

    private:
        PluginPresetManager& manager;
        const juce::ScopedLock restoring;
        JUCE_DECLARE_NON_COPYABLE (ScopedRestore)
    };

    // Held while the owner's state is written for the host, and while the
    // owner prepares to play: a load already reading (a new instance's start
    // sound, a program the host chose, on the manager's thread) ends first,
    // and none starts until it is released. So the host never gets half of
    // one sound and half of another, and no sound is read into what is being
    // prepared for another rate or block size.
    class ScopedNoLoad
    {
    public:
        explicit ScopedNoLoad (PluginPresetManager& manager);

    private:
        const juce::ScopedLock holding;
        JUCE_DECLARE_NON_COPYABLE (ScopedNoLoad)
    };

    // Loads the newest requested preset under the message-manager lock, and
    // keeps going while new requests arrive. Also called directly on the
    // message thread.
    void run() override;

private:
    std::optional<juce::File> takeRequest (bool mayLoad);
    void requestLoadOnThread();
    void loadPresetFile (const juce::File& file);

    using ListenerArray = juce::Array<Listener*, juce::CriticalSection>;
    juce::ListenerList<Listener, ListenerArray> listeners;
    PluginProcessor& owner;
    juce::String presetFileExtension { ".preset" };
    juce::File presetsRootFolder;
    juce::File defaultPresetFile;
    juce::File lastPresetLocation;
    juce::File currentPresetFile;
    std::atomic<bool> hasBeenModified { false };
    std::atomic<juce::uint32> completedLoads { 0 };

    // Guards the files above that several threads exchange, and the request
    // hand-over to the manager's thread.
    juce::CriticalSection fileLock;
    std::optional<juce::File> requestedPresetFile;
    bool threadLoaderActive = false;

    // One preset load or state restore at a time. A load takes it after the
    // message-manager lock, a restore never waits for that lock while holding it.
    juce::CriticalSection loadLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginPresetManager)
};
