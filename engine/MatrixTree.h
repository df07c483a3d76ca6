#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The shared slot tree of one modulation matrix: a juce::ValueTree whose
// children are its "connection" slots, in slot order.
class MatrixTree : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MatrixTree>;

    // A tree of the given type ("ModMatrix", "MacroMatrix") holding
    // numSlots empty slots.
    MatrixTree (const juce::Identifier& type, int numSlots);

    // Appends empty slots until the tree holds slotCount of them.
    void fillSlots();

    juce::ValueTree tree;
    int slotCount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MatrixTree)
};
