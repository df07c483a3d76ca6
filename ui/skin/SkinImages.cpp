/*
 * Keeps skin images in one map per density, filled on demand or by a background pass. The worker
 * touches neither map: it decodes from copied paths and posts the results to the message thread to
 * be merged. Cancelling raises a shared flag and waits for nothing.
 */
#include "ui/skin/SkinImages.h"

#include "core/plugin/FileWorkQueue.h"

SkinImages::~SkinImages()
{
    cancelPreparation();
}

LoadedSkinImage SkinImages::load (const juce::File& file, bool hd)
{
    auto& loaded = images[hd ? 1 : 0];
    const auto& path = file.getFullPathName();

    if (const auto found = loaded.find (path); found != loaded.end())
        return found->second;

    return loaded.emplace (path, loadSkinImage (file, hd)).first->second;
}

void SkinImages::clear()
{
    cancelPreparation();

    for (auto& loaded : images)
        loaded.clear();
}

void SkinImages::cancelPreparation()
{
    if (preparation != nullptr)
        preparation->store (true);

    // Dropped, not reset: the old worker keeps its raised flag, and the next pass gets a new one.
    preparation = nullptr;
}

void SkinImages::prepareOtherDensity (bool hd)
{
    if (isPreparing())
        return;

    juce::StringArray wanted;

    // With hd true, paths come from images[1] and those missing in images[0] are decoded.
    const auto& other = images[hd ? 0 : 1];

    for (const auto& entry : images[hd ? 1 : 0])
        if (other.count (entry.first) == 0)
            wanted.add (entry.first);

    if (wanted.isEmpty())
        return;

    preparation = std::make_shared<std::atomic<bool>> (false);
    FileWorkQueue::add ([wanted, other = ! hd, cancelled = preparation, owner = juce::WeakReference<SkinImages> (this)]
    {
        Decoded decoded;

        for (const auto& path : wanted)
        {
            if (cancelled->load())
                return;

            decoded.emplace_back (path, loadSkinImage (juce::File (path), other));
        }

        juce::MessageManager::callAsync ([decoded = std::move (decoded), other, cancelled, owner]
        {
            // Checked again because a clear or destruction may come after the worker's last check.
            if (auto* alive = owner.get(); alive != nullptr && ! cancelled->load())
                alive->takePrepared (decoded, other);
        });
    });
}

// An image a load read meanwhile stays as it is.
void SkinImages::takePrepared (const Decoded& decoded, bool hd)
{
    // emplace leaves an existing entry untouched.
    for (const auto& [path, loaded] : decoded)
        images[hd ? 1 : 0].emplace (path, loaded);

    preparation = nullptr;
}
