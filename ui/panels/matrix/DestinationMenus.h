#pragma once

#include "engine/modulation/MatrixTree.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PyxSynth;

// What every destination combo box of the synth panels shares: item 1
// "----------" is no destination, item k + 2 the destination at place k of
// the tree's destination list.
namespace pyx::panels
{
inline const juce::String noDestinationText { "----------" };

// The ID names of the tree's destinations, in the tree's order.
juce::StringArray getDestinationIdNames (const MatrixTree& tree);

// The item of a connection's "dest": its place + 2, or 1 when it is empty or
// names no destination of the list (compared ignoring case when asked).
int itemIdForDestination (const juce::StringArray& idNames, const juce::String& dest, bool ignoreCase = false);
// The "dest" an item stands for: empty for item 1 or any ID outside the list.
juce::String destinationForItemId (const juce::StringArray& idNames, int itemId);

// Tells the tree which sampler slots play more than one zone, then gives the
// box a fresh copy of the destination menu, keeping its selected item when the
// new menu still holds it (else selecting none), without notification.
void refreshDestinationMenu (juce::ComboBox& box, MatrixTree& tree, PyxSynth& synth);

// The first connection of the tree, in slot order, whose "source" is source
// (compared ignoring case when asked), else the first with an empty source,
// never skip; an invalid tree when there is neither.
juce::ValueTree findConnectionFor (const MatrixTree& tree, const juce::String& source, const juce::ValueTree& skip = {},
                                   bool ignoreCase = false);
} // namespace pyx::panels
