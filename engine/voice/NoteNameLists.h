#pragma once

#include "core/dsp/NoteNames.h"

// The synthesiser's note-name lists for reading root keys from file names:
// entry i names note i + 12 ("C3" is note 60), with sharp and flat spellings.
struct NoteNameLists
{
    const std::array<const char*, noteNameCount>& sharpTable = noteNames;
    const std::array<const char*, noteNameCount>& flatTable = flatNoteNames;
    const juce::StringArray sharpNames { sharpTable.data(), noteNameCount };
    const juce::StringArray flatNames { flatTable.data(), noteNameCount };
};
