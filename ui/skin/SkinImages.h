#pragma once

#include "ui/skin/LayoutApplier.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <unordered_map>
#include <memory>
#include <array>
#include <utility>
#include <vector>

// The decoded images of the skin on show, which the skin record keeps: each
// file is read once at each density, through loadSkinImage and so through
// pyx::skin::loadImageFile's checks, and a UI-scale change, a resize or an
// effect-type change re-applies the images from memory without touching the
// disk. An image that was refused stays refused. The record drops them all
// when another skin loads, so a skin loaded again reads its files as they
// are then. Message thread only.
//
// The other density's images may be decoded ahead on the file work queue
// (prepareOtherDensity), so that the first scale change across the HD line
// finds them ready. They are handed over on the message thread; a load that
// comes first reads the file itself and never waits for the queue.
class SkinImages
{
public:
    SkinImages() = default;
    ~SkinImages();

    // The image loadSkinImage gives for the file, read on the first call.
    LoadedSkinImage load (const juce::File& file, bool hd);

    // Forgets every image; images being decoded ahead are dropped.
    void clear();

    // Decodes ahead, off the message thread, every image loaded so far at
    // the density hd and not yet at the other one.
    void prepareOtherDensity (bool hd);
    // Whether images decoded ahead have yet to arrive.
    bool isPreparing() const noexcept { return preparation != nullptr; }

private:
    using Decoded = std::vector<std::pair<juce::String, LoadedSkinImage>>;

    void takePrepared (const Decoded& decoded, bool hd);
    void cancelPreparation();

    // Full path -> image, one map for each density (plain, HD).
    std::array<std::unordered_map<juce::String, LoadedSkinImage>, 2> images;
    // Set while images are decoded ahead; the worker stops when it is raised.
    std::shared_ptr<std::atomic<bool>> preparation;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SkinImages)
    JUCE_DECLARE_NON_COPYABLE (SkinImages)
};
