/*
 * Finds a sample's root key in its file name: "C3_Piano" gives 60 from the first part, "Piano_C4"
 * 72 from the last.
 */
#include "samples/zones/RootKeyFromFileName.h"

#include "core/dsp/NoteNames.h"

int rootKeyFromFileName (const juce::String& name)
{
    constexpr int defaultRootKey = 60;

    if (! name.containsChar ('_'))
        return defaultRootKey;

    for (const auto& part : { name.upToFirstOccurrenceOf ("_", false, false), name.fromLastOccurrenceOf ("_", false, false) })
        if (const auto note = findNoteForName (part, true))
            return *note;

    return defaultRootKey;
}
