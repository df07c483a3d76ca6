#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The layout applier: places a tree of components from a skin layout file.
// Each direct child of the file's root is an entry for one component name,
// optionally qualified by the parent's name ("parent"), with its position and
// size in skin pixels ("x", "y", "w", "h"), a shift for its children's
// entries ("offsetX", "offsetY"), its image ("source", or the attribute named
// by the component's property "imageTag"), "hasDisabledImages" and
// "textcolour"; keyboards also take their key images. Sizes are multiplied by
// the UI scale; in HD (the flag set or a scale above 1) images use their "@2"
// variants, shown at half their pixel size. The root itself is never moved.
// Images resolve inside the layout's skin folder only, and an image that
// cannot be read leaves its component as it was. Message thread only.

class SkinImages;

// Applies a parsed layout, whose images lie in imageFolder, to the root's
// descendants; the images come through the skin's decoded images.
void applyLayoutToChildren (juce::Component& root, const juce::XmlElement& layout, const juce::File& imageFolder,
                            SkinImages& images, int hdFlag, float scale);

// An image and whether its "@2" variant was loaded.
struct LoadedSkinImage
{
    juce::Image image;
    bool variant = false;
};

// In HD the "@2" variant beside the file when it exists (a variant that does
// not decode gives no image), else the file itself; no image when neither
// can be read. Reads the files each time (SkinImages keeps what it gives);
// safe on any thread.
LoadedSkinImage loadSkinImage (const juce::File& file, bool hd);

// Whether a layout has given the component its bounds. A component that lays
// its children out itself leaves the ones a skin placed where they are.
bool isPlacedBySkin (const juce::Component& component);

// Hands an image to a component by its kind: image-based panels, strip
// buttons (also inside a ParamButton), framework image components and strip
// sliders; other components take nothing.
void setComponentSkinImage (juce::Component& component, const juce::Image& image, bool variant,
                            bool hasDisabledImages, float scale);

// Nearest integer of a scaled skin value, halves to even.
int scaleSkinValue (int value, float scale);

// Positions, sizes and offsets a skin gives, in skin pixels, are kept within
// this many either way: a few times the largest design size, so that a
// damaged layout can neither make the renderer fail nor painting take for ever.
inline constexpr int maxSkinCoordinate = 4096;

// An integer position or size attribute of a layout entry, clamped to
// ±maxSkinCoordinate; fallback when it is missing.
int readSkinCoordinate (const juce::XmlElement& entry, const char* attribute, int fallback = 0);
