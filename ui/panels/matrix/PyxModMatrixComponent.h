#pragma once

#include "ui/panels/matrix/MatrixSlotComp.h"

#include <functional>

// The rows of one matrix tree, one per connection, stacked top to bottom.
class PyxModMatrixComponent : public juce::Component
{
public:
    PyxModMatrixComponent (MatrixTree& tree, PyxSynth& synth);
    ~PyxModMatrixComponent() override;

    // Makes the list hold one row per connection, row i bound to connection
    // i; rows are reused, and only the new rows of a rebuild are handed to
    // layoutNewRows, together.
    void rebuildRows();
    int getNumRows() const noexcept { return rows.size(); }
    MatrixSlotComp* getRow (int index) const noexcept { return rows[index]; }

    // Lays the new rows' children out from the skin; may be empty.
    std::function<void (const juce::Array<MatrixSlotComp*>& newRows)> layoutNewRows;

    void resized() override;

private:
    MatrixTree& tree;
    PyxSynth& synth;
    juce::OwnedArray<MatrixSlotComp> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxModMatrixComponent)
};
