/*
 * Builds a temporary filter bank just to read its model names.
 */
#include "engine/filters/FilterModelNames.h"

#include "engine/filters/SynthFilterBank.h"

juce::StringArray filterModelDisplayNames()
{
    SynthFilterBank bank;
    buildFilterBank (bank);
    return bank.modelNames();
}
