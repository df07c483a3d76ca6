/*
 * Checks the MIDI key read from a file name, where C3 is 60 and a name without a note also gives
 * 60.
 */
#include "samples/zones/RootKeyFromFileName.h"

#include <gtest/gtest.h>

TEST (RootKeyFromFileName, ReadsTheFirstThenTheLastPartAsANoteName)
{
    // C2 is 48, so c#2 gives 49.
    const std::pair<const char*, int> cases[] {
        { "Piano_C3", 60 }, { "C3_Piano", 60 }, { "piano_c3", 60 }, { "c#2_Piano", 49 }, { "Bass_Eb1", 39 },
        { "A_B_C4", 72 },   { "C4_B_A", 72 },   { "C-1_x", 12 },    { "Piano C3", 60 },  { "Piano_C3_soft", 60 },
        { "Piano_D4", 74 }, { "Pad_G8", 127 },  { "Pad", 60 },
    };

    for (const auto& [name, key] : cases)
        EXPECT_EQ (rootKeyFromFileName (name), key) << name;
}
