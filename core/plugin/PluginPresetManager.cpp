#include "core/plugin/PluginPresetManager.h"

#include "core/plugin/Folders.h"
#include "core/plugin/PluginProcessor.h"

PluginPresetManager::PluginPresetManager (PluginProcessor& ownerToUse)
    : juce::Thread ("presetsManager"),
      owner (ownerToUse)
{
    // Built inside the owner's base constructor: these are the base's names.
    // Only a path: the synthesizer replaces it with its "Sound Presets"
    // folder, and a folder made here would sit empty beside "Presets".
    presetsRootFolder = getSharedDataFolder (owner.getManufacturerName(), owner.getName()).getChildFile ("presets");
}

PluginPresetManager::~PluginPresetManager()
{
    // A load runs under the message-manager lock, so while the message thread
    // is here a waiting load gives up at once instead of running.
    stopThread (2000);
}

void PluginPresetManager::stopLoading()
{
    {
        const juce::ScopedLock sl (fileLock);
        requestedPresetFile.reset();
    }

    stopThread (-1);
}

void PluginPresetManager::addListener (Listener* listener)
{
    listeners.add (listener);
}

void PluginPresetManager::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

juce::File PluginPresetManager::getLastPresetLocation() const
{
    const juce::ScopedLock sl (fileLock);
    return lastPresetLocation;
}

juce::File PluginPresetManager::getCurrentPresetFile() const
{
    const juce::ScopedLock sl (fileLock);
    return currentPresetFile;
}

void PluginPresetManager::setCurrentPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
    {
        setLastPresetLocation (file);
        return;
    }

    {
        const juce::ScopedLock sl (fileLock);
        const auto& newest = requestedPresetFile.has_value() ? *requestedPresetFile : currentPresetFile;

        if (newest == file && ! hasBeenModified.load()) // as the file system compares names
            return;

        requestedPresetFile = file;
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
        run();
    else
        requestLoadOnThread();
}

void PluginPresetManager::loadBeforeFirstUse (const juce::File& file)
{
    if (! file.existsAsFile())
    {
        setLastPresetLocation (file);
        return;
    }

    const juce::ScopedLock loadingOne (loadLock);
    loadPresetFile (file);
}

void PluginPresetManager::setSavedPresetFile (const juce::File& file)
{
    {
        const juce::ScopedLock sl (fileLock);
        currentPresetFile = file;
    }

    setLastPresetLocation (file);
}

void PluginPresetManager::setLastPresetLocation (const juce::File& location)
{
    {
        const juce::ScopedLock sl (fileLock);
        lastPresetLocation = location;
    }

    listeners.call ([this, &location] (Listener& l) { l.presetChanged (this, location); });
}

void PluginPresetManager::setRestoredPresetLocation (const juce::File& location)
{
    const auto namesPreset = location.existsAsFile() || location.hasFileExtension (presetFileExtension);

    {
        const juce::ScopedLock sl (fileLock);
        currentPresetFile = namesPreset ? location : juce::File();
    }

    setLastPresetLocation (location);
}

void PluginPresetManager::setHasBeenModified (bool value)
{
    if (owner.loading.load())
        return;

    if (hasBeenModified.exchange (value) == value)
        return;

    listeners.call ([this, value] (Listener& l) { l.hasBeenModifiedChanged (this, value); });
}

void PluginPresetManager::run()
{
    const auto onOwnThread = getCurrentThread() == this;
    const juce::MessageManagerLock lock (onOwnThread ? this : nullptr);

    for (;;)
    {
        const juce::ScopedLock loadingOne (loadLock);
        const auto file = takeRequest (lock.lockWasGained());

        if (! file.has_value())
            return;

        loadPresetFile (*file);
    }
}

std::optional<juce::File> PluginPresetManager::takeRequest (bool mayLoad)
{
    const auto onOwnThread = getCurrentThread() == this;
    const juce::ScopedLock sl (fileLock);

    if (mayLoad && requestedPresetFile.has_value() && ! (onOwnThread && threadShouldExit()))
        return std::exchange (requestedPresetFile, std::nullopt);

    // Decided under the same lock as the requests: a request made after this
    // point starts the thread again.
    if (onOwnThread)
        threadLoaderActive = false;

    return std::nullopt;
}

PluginPresetManager::ScopedRestore::ScopedRestore (PluginPresetManager& managerToUse)
    : manager (managerToUse),
      restoring (managerToUse.loadLock)
{
    const juce::ScopedLock sl (manager.fileLock);
    manager.requestedPresetFile.reset();
}

PluginPresetManager::ScopedRestore::~ScopedRestore()
{
    ++manager.completedLoads;
}

PluginPresetManager::ScopedNoLoad::ScopedNoLoad (PluginPresetManager& manager)
    : holding (manager.loadLock)
{
}

void PluginPresetManager::requestLoadOnThread()
{
    {
        const juce::ScopedLock sl (fileLock);

        if (threadLoaderActive)
            return; // the running loader takes the newest request before it ends

        threadLoaderActive = true;
    }

    waitForThreadToExit (-1); // a loader that has just finished may still be unwinding
    startThread();
}

void PluginPresetManager::loadPresetFile (const juce::File& file)
{
    const auto xml = PluginProcessor::readStateDocumentFile (file);

    if (threadShouldExit() || xml == nullptr)
        return;

    {
        // What the listeners put back after the load (locked switches) is
        // part of it: no block plays the preset without it.
        const PluginProcessor::ScopedProcessingSuspension suspension (owner);
        owner.readState (*xml);
        ++completedLoads;

        {
            const juce::ScopedLock sl (fileLock);
            currentPresetFile = file;
        }

        setLastPresetLocation (file);
    }

    setHasBeenModified (false);
}
