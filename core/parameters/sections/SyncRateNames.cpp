/*
 * Builds the table of tempo division names once, by joining each note length with each variant
 * suffix, and returns the same table on later calls.
 */
#include "core/parameters/sections/SyncRateNames.h"

namespace
{
SyncRateNames buildSyncRateNames()
{
    static constexpr const char* noteLengths[] = { "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4",
                                                   "1/8", "1/16", "1/32", "1/64", "1/128", "1/256" };
    static constexpr const char* variantSuffixes[] = { "d", "", "t" };
    static_assert (std::size (noteLengths) * std::size (variantSuffixes) == numSyncRates);

    SyncRateNames names;
    auto next = names.begin();

    // Length is the outer loop, so indices 18, 19 and 20 are "1/4d", "1/4" and "1/4t".
    for (auto* length : noteLengths)
        for (auto* suffix : variantSuffixes)
            *next++ = juce::String (length) + suffix;

    return names;
}
} // namespace

const SyncRateNames& getSyncRateNames()
{
    static const SyncRateNames names = buildSyncRateNames();
    return names;
}
