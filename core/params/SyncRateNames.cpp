/*
 * Builds a fixed table of note-length names on the first call and hands every caller the same one.
 */
#include "core/params/SyncRateNames.h"

namespace
{
SyncRateNames buildSyncRateNames()
{
    static const char* const noteLengths[] = { "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4",
                                               "1/8", "1/16", "1/32", "1/64", "1/128", "1/256" };
    static const char* const variantSuffixes[] = { "d", "", "t" };

    SyncRateNames names;
    auto next = names.begin();

    // Each length fills three neighbouring slots: "1/4", seventh in the list, takes 18 to 20 as
    // 1/4d, 1/4, 1/4t.
    for (auto* length : noteLengths)
        for (auto* suffix : variantSuffixes)
            *next++ = juce::String (length) + suffix;

    jassert (next == names.end());
    return names;
}
} // namespace

const SyncRateNames& getSyncRateNames()
{
    static const SyncRateNames names = buildSyncRateNames();
    return names;
}
