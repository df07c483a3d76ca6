#pragma once

#include "effects/rack/equaliser/EqualiserState.h"

#include <juce_data_structures/juce_data_structures.h>

// One edit of a band on the equaliser page, from the press to the release: a
// host gesture on the band's frequency, gain and Q for its whole length, and
// every step an action of one new undo transaction, as the other controls
// write their parameters.
class EqBandEdit
{
public:
    EqBandEdit (EqualiserState& equaliser, juce::UndoManager* undoManager);
    ~EqBandEdit();

    // Starts an edit of band (ending one still open); a band below 0 starts none.
    void begin (int band);
    void end();
    bool isOpen() const noexcept { return editedBand >= 0; }

    // What the equaliser's setters write through during the edit.
    EqualiserState::ParameterWrite writer() const;

private:
    std::array<PluginParameter*, 3> parametersOf (int band) const;

    EqualiserState& equaliser;
    juce::UndoManager* const undoManager;
    int editedBand = -1;
};
