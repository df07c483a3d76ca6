#include "notes/arpeggiator/NoteModel.h"

namespace
{
const juce::Identifier noteType ("note");
const juce::Identifier stepId ("step"), pitchId ("pitch"), octaveId ("octave"), lengthId ("length");
} // namespace

bool NoteModel::isInMatrix (int step, int pitch, int octave) noexcept
{
    return juce::isPositiveAndBelow (step, numSteps) && juce::isPositiveAndBelow (pitch, rowsPerOctave)
        && octave >= -1 && octave <= 1;
}

void NoteModel::addNote (int step, int pitch, int octave, int length)
{
    jassert (isInMatrix (step, pitch, octave));

    juce::ValueTree note (noteType);
    note.setProperty (stepId, step, nullptr);
    note.setProperty (pitchId, pitch, nullptr);
    note.setProperty (octaveId, octave, nullptr);
    note.setProperty (lengthId, length, nullptr);
    tree.appendChild (note, nullptr);

    storeCell (step, pitch, octave, length);
}

void NoteModel::clearRange (int firstStep, int count)
{
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto note = tree.getChild (i);
        const int step = note[stepId];

        if (step < firstStep || step >= firstStep + count)
            continue;

        storeCell (step, note[pitchId], note[octaveId], 0);
        tree.removeChild (i, nullptr);
    }
}

void NoteModel::storeCell (int step, int pitch, int octave, int length) noexcept
{
    if (isInMatrix (step, pitch, octave))
        cells[(size_t) (step * numRows + rowOf (pitch, octave))].exchange (length);
}
