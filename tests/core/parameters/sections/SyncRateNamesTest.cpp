/*
 * Compares the table of sync rate names with a written-out list, index by index, so an entry that
 * moves or changes its spelling fails with its index.
 */
#include "core/parameters/sections/SyncRateNames.h"

#include <gtest/gtest.h>

TEST (SyncRateNames, ListEveryDivisionDottedPlainAndTripletFromTheLongest)
{
    // Three names per length, so index 19 is "1/4".
    const char* const expected[numSyncRates] = {
        "16/1d", "16/1", "16/1t", "8/1d", "8/1", "8/1t", "4/1d", "4/1", "4/1t", "2/1d", "2/1", "2/1t",
        "1/1d", "1/1", "1/1t", "1/2d", "1/2", "1/2t", "1/4d", "1/4", "1/4t", "1/8d", "1/8", "1/8t",
        "1/16d", "1/16", "1/16t", "1/32d", "1/32", "1/32t", "1/64d", "1/64", "1/64t",
        "1/128d", "1/128", "1/128t", "1/256d", "1/256", "1/256t",
    };

    const auto& names = getSyncRateNames();
    for (int i = 0; i < numSyncRates; ++i)
        EXPECT_EQ (names[(size_t) i], expected[i]) << "index " << i;
}
