/*
 * Creates the tree of a modulation matrix and tops it up with default connection slots, without an
 * undo manager, so filling is not an undoable step.
 */
#include "engine/MatrixTree.h"

namespace
{
juce::ValueTree createEmptySlot()
{
    // Built anew for each slot, since a ValueTree can have only one parent.
    juce::ValueTree slot ("connection");
    slot.setProperty ("source", juce::String(), nullptr);
    slot.setProperty ("dest", juce::String(), nullptr);
    slot.setProperty ("depth", 1.0, nullptr);
    slot.setProperty ("invert", false, nullptr);
    slot.setProperty ("active", true, nullptr);
    slot.setProperty ("readonlysource", false, nullptr);
    slot.setProperty ("readonlydestination", false, nullptr);
    return slot;
}
} // namespace

MatrixTree::MatrixTree (const juce::Identifier& type, int numSlots)
    : tree (type), slotCount (numSlots)
{
    fillSlots();
}

void MatrixTree::fillSlots()
{
    // Existing slots stay, even beyond slotCount.
    while (tree.getNumChildren() < slotCount)
        tree.appendChild (createEmptySlot(), nullptr);
}
