/*
 * Keeps a stack of row components in step with the children of a matrix tree: surplus rows are
 * dropped, the remaining ones are rebound by index, missing ones are created, and the stack is
 * laid out again.
 */
#include "ui/panels/matrix/PyxModMatrixComponent.h"

PyxModMatrixComponent::PyxModMatrixComponent (MatrixTree& t, PyxSynth& s)
    : tree (t),
      synth (s)
{
}

PyxModMatrixComponent::~PyxModMatrixComponent()
{
    while (! rows.isEmpty())
        rows.removeLast();
}

void PyxModMatrixComponent::rebuildRows()
{
    const auto slots = tree.getTree();
    const auto count = slots.getNumChildren();

    while (rows.size() > count)
        rows.removeLast();

    juce::Array<MatrixSlotComp*> added;

    for (int i = 0; i < count; ++i)
    {
        // Past its end an OwnedArray returns null, which is how an index without a row yet reaches
        // the creating branch.
        if (auto* row = rows[i])
        {
            row->bindConnection (slots.getChild (i));
            continue;
        }

        auto* row = rows.add (new MatrixSlotComp (tree, synth, slots.getChild (i)));
        row->setName ("matrixSlot" + juce::String (i + 1));
        added.add (row);
        addAndMakeVisible (row);
    }

    if (layoutNewRows && ! added.isEmpty())
        layoutNewRows (added);

    resized();
}

void PyxModMatrixComponent::resized()
{
    const auto count = rows.size();

    if (count == 0)
        return;

    // One pixel per row is set aside for gaps: 336 high with 10 rows gives (336 - 10) / 10 = 32.
    // At height 0 the quotient is -1, which jmax lifts to 0.
    const auto rowHeight = juce::jmax (0, (getHeight() - count) / count);
    auto y = 0;

    for (auto* row : rows)
    {
        row->setBounds (0, y, getWidth(), rowHeight);
        y += rowHeight + (y + rowHeight < getHeight() ? 1 : 0);
    }
}
