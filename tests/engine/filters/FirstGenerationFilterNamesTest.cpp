/*
 * Checks the name and category strings that filter constructors derive from their arguments,
 * mostly for numbers beyond the usual choices. The first test builds one model per table row and
 * compares both strings; the second sets the all-pass section count against the number shown in
 * its name. No audio is run, so the models are never prepared.
 */
#include "engine/filters/PYX1APFilter.h"
#include "engine/filters/PYX1FormantFilter.h"
#include "engine/filters/PYX1PowerFilter.h"
#include "engine/filters/PYX1VASFilter.h"
#include "engine/filters/VocalPhilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Unknown types share a fallback name: VocalPhilter 7 and 99 both read "Phase 2", and
// PYX1VASFilter 4 and 9 both read "2-Pole Notch". Pole counts are printed as passed, even odd ones
// such as 3.
TEST (FirstGenerationFilterNames, ArgumentsOutsideTheCatalogueFollowTheNamingRules)
{
    struct Case
    {
        // Each row's lambda has its own type and returns a different filter class; std::function
        // brings them to one signature returning the base pointer.
        std::function<std::unique_ptr<SynthFilter>()> make;
        const char* name;
        const char* category;
    };

    const Case cases[] = {
        { [] { return std::make_unique<VocalPhilter> (7); },          "Phase 2",                  "Vocal Philters" },
        { [] { return std::make_unique<VocalPhilter> (99); },         "Phase 2",                  "Vocal Philters" },
        { [] { return std::make_unique<PYX1VASFilter> (4, false); },  "2-Pole Notch",             "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1VASFilter> (9, true); },   "2-Pole Notch + saturated", "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1PowerFilter> (1, 3); },    "3-Pole Vintage HP",        "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1PowerFilter> (2, 8); },    "8-Pole Vintage BP",        "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1PowerFilter> (0, 6); },    "6-Pole Vintage",           "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1APFilter> (3); },          "Allpass 3 Poles",          "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1APFilter> (50); },         "Allpass 50 Poles",         "PYX 1 original filters" },
        { [] { return std::make_unique<PYX1FormantFilter> (3); },     "Formant (a-u)",            "PYX 1 original filters" },
    };

    for (const auto& c : cases)
    {
        const auto filter = c.make();
        EXPECT_EQ (filter->name, c.name);
        EXPECT_EQ (filter->category, c.category) << c.name;
    }
}

// The section count is held to 6 through 40, so 3 becomes 6 and 50 becomes 40, while the names
// still say 3 and 50.
TEST (FirstGenerationFilterNames, AllPassSectionCountIsClampedButTheNameIsNot)
{
    const struct { int argument, sections; } cases[] = { { 3, 6 }, { 6, 6 }, { 20, 20 }, { 40, 40 }, { 50, 40 } };
    for (const auto& c : cases)
    {
        PYX1APFilter filter (c.argument);
        EXPECT_EQ (filter.numPoles, c.sections) << c.argument;
        EXPECT_EQ (filter.name, "Allpass " + juce::String (c.argument) + " Poles");
    }
}
