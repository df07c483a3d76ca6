/*
 * Edits the pattern in two places: the note tree, changed under treeLock, and the cell array,
 * written only through storeCell. Removal and length changes search the tree from its first child
 * and stop at the first match. A tree change calls its listeners before it returns, so during an
 * add, a single removal or a length change they run before the cell is updated, while a range
 * clear has zeroed it already.
 */
#include "notes/arpeggiator/NoteModel.h"

namespace
{
const juce::Identifier noteType ("note");
const juce::Identifier stepId ("step"), pitchId ("pitch"), octaveId ("octave"), lengthId ("length");
} // namespace

bool NoteModel::isInMatrix (int step, int pitch, int octave) noexcept
{
    // Octave -1 gives the lowest six rows; pitch 5 in octave 1 is row 17, the last one.
    return juce::isPositiveAndBelow (step, numSteps) && juce::isPositiveAndBelow (pitch, rowsPerOctave)
        && octave >= -1 && octave <= 1;
}

void NoteModel::addNote (int step, int pitch, int octave, int length)
{
    jassert (isInMatrix (step, pitch, octave));

    // The note is filled before it joins the tree, so listeners get one added child with all four
    // properties set.
    juce::ValueTree note (noteType);
    note.setProperty (stepId, step, nullptr);
    note.setProperty (pitchId, pitch, nullptr);
    note.setProperty (octaveId, octave, nullptr);
    note.setProperty (lengthId, length, nullptr);

    const juce::ScopedLock sl (treeLock);
    tree.appendChild (note, nullptr);

    storeCell (step, pitch, octave, length);
}

bool NoteModel::noteMatches (const juce::ValueTree& note, int step, int pitch, int octave)
{
    return (int) note[stepId] == step && (int) note[pitchId] == pitch && (int) note[octaveId] == octave;
}

void NoteModel::removeNote (int step, int pitch, int octave)
{
    const juce::ScopedLock sl (treeLock);

    for (int i = 0; i < tree.getNumChildren(); ++i)
        if (noteMatches (tree.getChild (i), step, pitch, octave))
        {
            tree.removeChild (i, nullptr);
            storeCell (step, pitch, octave, 0);
            return;
        }
}

void NoteModel::setLength (int step, int pitch, int octave, int length)
{
    const juce::ScopedLock sl (treeLock);

    // The loop variable is a handle to the shared node, so setting a property on it changes the
    // tree itself.
    for (auto note : tree)
        if (noteMatches (note, step, pitch, octave))
        {
            if ((int) note[lengthId] != length)
            {
                note.setProperty (lengthId, length, nullptr);
                storeCell (step, pitch, octave, length);
            }
            return;
        }
}

template <typename Predicate>
void NoteModel::clearWhere (Predicate&& shouldClear)
{
    const juce::ScopedLock sl (treeLock);

    // Runs backwards because removing a child moves the later ones down an index; going forwards
    // would skip the next note.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto note = tree.getChild (i);

        if (! shouldClear (note))
            continue;

        storeCell (note[stepId], note[pitchId], note[octaveId], 0);
        tree.removeChild (i, nullptr);
    }
}

void NoteModel::clearRange (int firstStep, int count)
{
    // Only the start step counts: clearing 16 steps from 16 takes starts 16 to 31, and a longer
    // note begun at 15 stays.
    clearWhere ([&] (const juce::ValueTree& note)
                { return (int) note[stepId] >= firstStep && (int) note[stepId] < firstStep + count; });
}

void NoteModel::clearRange (int firstStep, int count, int octave)
{
    clearWhere ([&] (const juce::ValueTree& note)
                { return (int) note[stepId] >= firstStep && (int) note[stepId] < firstStep + count
                         && (int) note[octaveId] == octave; });
}

juce::ValueTree NoteModel::getNotes() const
{
    const juce::ScopedLock sl (treeLock);
    return tree.createCopy();
}

void NoteModel::addTreeListener (juce::ValueTree::Listener* listener)
{
    const juce::ScopedLock sl (treeLock);
    tree.addListener (listener);
}

void NoteModel::removeTreeListener (juce::ValueTree::Listener* listener)
{
    const juce::ScopedLock sl (treeLock);
    tree.removeListener (listener);
}

void NoteModel::storeCell (int step, int pitch, int octave, int length) noexcept
{
    // Step 2, pitch 3, octave 0 is row 9, so index 2 * 18 + 9 = 45. A note outside the matrix
    // writes nothing, which keeps the index inside the array.
    if (isInMatrix (step, pitch, octave))
        cells[(size_t) (step * numRows + rowOf (pitch, octave))].exchange (length);
}
