#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <utility>

namespace pyx::test
{
// What a skinned window may do on purpose: components that cover others
// (pages, dialogs, highlights) and pairs of siblings that share space.
struct LayoutExceptions
{
    juce::StringArray overlays;
    std::set<std::pair<juce::String, juce::String>> intendedOverlaps; // each pair in name order
};

// The faults of a laid-out window, one line each; empty when it is sound:
// a named component that is visible with empty bounds, or reaches outside its
// parent or the window; two visible named siblings that overlap, unless one
// is an overlay or the pair is intended; a label or a text button whose text
// does not fit.
juce::StringArray checkLayout (juce::Component& window, const LayoutExceptions& exceptions);

// The names of the components in the tree under root (root excluded) that
// none of the given names match.
juce::StringArray findMissingComponents (juce::Component& root, const juce::StringArray& names);

// The faults of the images a layout file names: each "source" (and each
// keyboard key image) must exist beside the layout file at scale 1 and as its
// "@2" variant of exactly twice the size; an image given to a strip slider
// must hold whole square frames, and a strip button must cut its image into
// the skin's off and on rows. A control that shows a skin image (a strip
// button or a strip slider not drawn as numbers or as a threshold marker)
// must be given one by its entry.
juce::StringArray checkSkinImages (juce::Component& root, const juce::File& layoutFile);
} // namespace pyx::test
