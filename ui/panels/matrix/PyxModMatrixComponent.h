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
    // i; rows are reused, and only new rows are handed to layoutNewRow.
    void rebuildRows();
    int getNumRows() const noexcept { return rows.size(); }
    MatrixSlotComp* getRow (int index) const noexcept { return rows[index]; }

    // Lays a new row's children out from the skin; may be empty.
    std::function<void (MatrixSlotComp&)> layoutNewRow;

    void resized() override;

private:
    MatrixTree& tree;
    PyxSynth& synth;
    juce::OwnedArray<MatrixSlotComp> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxModMatrixComponent)
};
