/*
 * Checks that holdsLibrarySample reports a sample from the user sampler folder whichever zone of
 * the slot holds it. A table of cases fills a fresh slot each time, with some zones left without a
 * sample.
 */
#include "ui/import/SampleLibraryFolders.h"

#include "engine/tables/TableFolders.h"
#include "support/SamplerZones.h"

#include <gtest/gtest.h>

namespace
{
PyxSamplerTable::Ptr sampleAt (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    return pyx::test::makeSampleTable (file, std::vector<float> (64, 0.25f));
}

TEST (SampleLibraryFoldersTest, EveryZoneIsVisitedAndEmptyOnesArePassedOver)
{
    juce::TemporaryFile outsideFolder;
    const auto inside = getUserSamplerOscFolder().getChildFile ("Imported/Kit/snare.wav");
    // The temporary path is used as a folder name here: sampleAt creates it as the parent of
    // kick.wav.
    const auto outside = outsideFolder.getFile().getChildFile ("kick.wav");

    struct Case
    {
        std::vector<juce::File> zones; // an empty file: a zone without a sample
        bool inLibrary;
    };

    const Case cases[] = {
        { { {}, inside }, true },       // the first zone empty, the second from the library
        { { {}, outside }, false },
        { { outside, {}, inside }, true }, // one inside is enough
        { { outside, outside }, false },
        { { {} }, false },
    };

    for (const auto& c : cases)
    {
        PyxMultiSamplerOscData slot;

        // Zones the slot already has count towards the case's number, so only the shortfall is
        // added.
        while (slot.zones.size() < (int) c.zones.size())
            slot.addZone();

        // A zone whose case entry is an empty file gets no table, so the check has to step over
        // it.
        for (size_t z = 0; z < c.zones.size(); ++z)
            if (c.zones[z] != juce::File())
            {
                auto table = sampleAt (c.zones[z]);
                slot.zones[(int) z]->swapTable (table);
            }

        EXPECT_EQ (SampleLibraryFolders::holdsLibrarySample (slot), c.inLibrary) << c.zones.size();
    }

    EXPECT_TRUE (SampleLibraryFolders::getUserMultisampleFolder().getChildFile ("General").isDirectory());
}
} // namespace
