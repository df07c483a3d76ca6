/*
 * Brackets the writes to one band with change gestures and a new undo transaction. Callers use
 * begin, then write through writer, then end; the destructor closes an edit left open.
 */
#include "ui/effects/eq/EqBandEdit.h"

#include "ui/controls/parameters/ModifyParamAction.h"

EqBandEdit::EqBandEdit (EqualiserState& eq, juce::UndoManager* undo) : equaliser (eq), undoManager (undo)
{
}

EqBandEdit::~EqBandEdit()
{
    end();
}

void EqBandEdit::begin (int band)
{
    // This comes before the range check, so an invalid band still closes the previous edit.
    end();

    if (! juce::isPositiveAndBelow (band, EqualiserState::numBands))
        return;

    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    editedBand = band;

    for (auto* parameter : parametersOf (band))
        parameter->beginChangeGesture();
}

void EqBandEdit::end()
{
    if (! isOpen())
        return;

    for (auto* parameter : parametersOf (editedBand))
        parameter->endChangeGesture();

    // Marks the edit closed, so a second end does nothing and every gesture is ended once.
    editedBand = -1;
}

EqualiserState::ParameterWrite EqBandEdit::writer() const
{
    // Captures the undo manager's pointer rather than this, so the writer does not depend on the
    // edit object's lifetime.
    return [undo = undoManager] (PluginParameter& parameter, float normalised)
    {
        PluginParameter::ModifyParamAction::apply (parameter, normalised, undo);
    };
}

std::array<PluginParameter*, 3> EqBandEdit::parametersOf (int band) const
{
    const auto b = (size_t) band;
    return { equaliser.frequency[b], equaliser.gain[b], equaliser.q[b] };
}
