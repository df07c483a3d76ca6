#pragma once

#include "core/parameters/SynthLayout.h"
#include "engine/modulation/ModulationTargetMenu.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <set>

class PyxModulationSource;
class PyxModulationDestination;

// The property names of a "connection" slot.
namespace matrixslot
{
extern const juce::Identifier type;                // "connection"
extern const juce::Identifier source;              // source identifier; empty = none
extern const juce::Identifier dest;                // destination identifier; empty = none
extern const juce::Identifier depth;               // double, 1.0 when missing
extern const juce::Identifier invert;              // bool, false when missing
extern const juce::Identifier active;              // bool, true when missing
extern const juce::Identifier readonlysource;      // editor only
extern const juce::Identifier readonlydestination; // editor only
extern const juce::Identifier hidden;              // a slot marked so is dropped on restore
} // namespace matrixslot

// The shared slot tree of one modulation matrix: a juce::ValueTree whose
// children are its "connection" slots, in slot order, together with every
// source and destination that the tree's evaluators can connect and the
// cached destination menu. The synthesiser creates one per matrix; the
// evaluators (PyxModulationMatrix) and the editor share it.
class MatrixTree : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MatrixTree>;

    static constexpr int numSamplerSlots = pyx::layout::samplerSlots;
    // A stored tree keeps at most this many of its slots, the first in order:
    // four times the matrix's own 16, so that a sound from elsewhere keeps its
    // routes, while a tree claiming thousands neither takes long to read nor
    // makes every voice walk them.
    static constexpr int maxStoredSlots = 64;

    // A tree of the given type ("ModMatrix", "MacroMatrix") holding
    // numSlots empty slots.
    MatrixTree (const juce::Identifier& type, int numSlots);
    ~MatrixTree() override;

    // Appends empty slots until the tree holds slotCount of them.
    void fillSlots();

    // Routes source to dest at depth in slot (created when the tree has no
    // such slot; appended when slot lies beyond the last one), switched on,
    // not inverted, editable. Negative slots are ignored.
    void setConnection (int slot, const juce::String& source, const juce::String& dest, float depth);

    // The first slot with neither a source nor a destination, or -1.
    int findFreeSlot() const;

    // The ascending indices of the slots whose property equals value.
    juce::Array<int> getConnectionsOf (const juce::Identifier& property, const juce::var& value) const;

    // Takes over the first child of state tagged like the tree's type
    // (ignoring case), keeping its first maxStoredSlots well-formed slots as
    // stored, then tops the tree up to slotCount. Without such a child the
    // current slots stay, topped up.
    void restoreState (const juce::XmlElement& state);

    // A host may restore a state on its own thread while the editor reads and
    // edits the slots on the message thread. Both sides change the tree and
    // its listener lists only under treeLock: a restore swaps the slots in
    // under it (its listeners hear valueTreeRedirected there), the editor's
    // edits and listener changes go through the calls below, and removing a
    // listener waits for a call already running on the other thread.

    // The slot tree as it stands: a copy that keeps the slots it read alive.
    juce::ValueTree getTree() const;

    // Listen on the tree itself, never on a copy: restoring a state gives it
    // a new object, and only its own listeners are carried over (they hear
    // valueTreeRedirected); a copy would stay on the slots of the old sound.
    void addTreeListener (juce::ValueTree::Listener* listener);
    void removeTreeListener (juce::ValueTree::Listener* listener);

    // Sets a property of one of the tree's slots.
    void setSlotProperty (juce::ValueTree slot, const juce::Identifier& property, const juce::var& value);

    // The evaluators read the tree directly: they are told of every change
    // on the thread that makes it, under treeLock when it comes through the
    // calls above.
    juce::ValueTree tree;
    juce::Array<PyxModulationSource*> sources;           // one per identifier, not owned
    juce::Array<PyxModulationDestination*> destinations; // one per identifier, not owned
    int slotCount;

    // Lists destination unless one of its identifier is listed already.
    void listDestination (PyxModulationDestination& destination);
    // Takes destination off the list, freeing its identifier.
    void unlistDestination (PyxModulationDestination& destination);

    // The destination menu, rebuilt when the destinations' display names or
    // the sampler flags differ from those it was built with. Message thread.
    juce::StringArray menuNames;
    std::array<bool, numSamplerSlots> menuSamplerFlags {};
    ModulationTargetMenu destinationMenu;
    // Per sampler slot: it holds more than one zone; set before asking for the menu.
    std::array<bool, numSamplerSlots> samplerHasZones {};

private:
    juce::ValueTree readSlots (const juce::XmlElement& element) const;

    juce::CriticalSection treeLock;
    std::set<juce::String> listedDestinationNames; // of destinations: every voice offers the same ones

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixTree)
};
