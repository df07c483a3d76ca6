/*
 * Returns the filter models' display names in a fixed order, where a name's place is its index.
 * Inserting or moving an entry shifts those after it: "Comb" has index 38 and would become 39 if a
 * name were added before it.
 */
#include "engine/FilterModelNames.h"

juce::StringArray filterModelDisplayNames()
{
    return {
        "Roly",
        "Mogy - LP", "Mogy - HP", "Mogy - BP",
        "Corgy",
        "EMS VCS3",
        "Ober - LP", "Ober - HP", "Ober - BP",
        "LP 6", "LP 12", "LP 12T", "HP 12T", "BP 12T",
        "Vowel 1", "Vowel 2", "Vowel 3", "Vowel 4", "Vowel 5", "Phase 1", "Phase 2",
        "2-Pole", "2-Pole + saturated",
        "2-Pole HP", "2-Pole HP + saturated",
        "2-Pole BP", "2-Pole BP + saturated",
        "2-Pole Notch", "2-Pole Notch + saturated",
        "4-Pole",
        "2-Pole Vintage", "2-Pole Vintage HP", "2-Pole Vintage BP",
        "4-Pole Vintage", "4-Pole Vintage HP", "4-Pole Vintage BP",
        "LP + Distortion",
        "LP + Drive",
        "Comb",
        "Allpass 6 Poles",
        "Formant (a-e)", "Formant (a-i)", "Formant (a-o)", "Formant (a-u)",
        "Allpass 20 Poles", "Allpass 40 Poles",
    };
}
