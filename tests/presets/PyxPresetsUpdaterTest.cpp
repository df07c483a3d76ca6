/*
 * Exercises the preset upgrade at three levels: one parsed document, a whole folder with a
 * progress callback, and the panel object that runs the folder job. The document tests look at XML
 * in memory, the others write presets below a temporary root and read them back from disk. The
 * panel gets its onFinished before start, and its end is awaited with the message loop running.
 */
#include "presets/PyxPresetsUpdater.h"

#include "presets/PresetDocument.h"
#include "support/MessageLoop.h"
#include "support/PresetFiles.h"

#include <gtest/gtest.h>

namespace
{
using pyx::test::attributeNamesOf;

// parseXML gives null for malformed text and the callers dereference the result at once, so the
// literals must be well-formed.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    return juce::parseXML (juce::String (text));
}

class PyxPresetsUpdaterTest : public ::testing::Test
{
protected:
    pyx::test::TemporaryPresetsRoot root;
};
} // namespace

TEST_F (PyxPresetsUpdaterTest, TheParametersMoveIntoTheFirstChildInOrder)
{
    // genres and rating stay on the root, while outGain, poly and layout go to a new first child
    // placed ahead of GEnv0.
    auto old = parse (R"(<PYX2 outGain="-6" genres="Pop" poly="8" rating="2" layout="Default"><GEnv0/></PYX2>)");
    ASSERT_TRUE (PyxPresetsUpdater::upgradeDocument (*old));
    EXPECT_EQ (attributeNamesOf (*old), juce::StringArray ("genres", "rating", "outerHeaderOnly"));
    EXPECT_EQ (old->getStringAttribute ("outerHeaderOnly"), "1");
    ASSERT_TRUE (old->getFirstChildElement()->hasTagName ("pluginParameters"));
    EXPECT_EQ (attributeNamesOf (*old->getFirstChildElement()), juce::StringArray ("outGain", "poly", "layout"));
    EXPECT_EQ (old->getFirstChildElement()->getStringAttribute ("poly"), "8");

    auto withChild = parse (R"(<PYX2 genres="Pop" outerHeaderOnly="0" x="1"><pluginParameters poly="8"/></PYX2>)");
    ASSERT_TRUE (PyxPresetsUpdater::upgradeDocument (*withChild));
    EXPECT_EQ (attributeNamesOf (*withChild), juce::StringArray ("genres", "outerHeaderOnly", "x"))
        << "a child already there: nothing moves, the flag keeps its place";
    EXPECT_EQ (withChild->getNumChildElements(), 1);

    // Nothing to do gives false: the first document already carries the flag as 1, the second has
    // another root tag.
    EXPECT_FALSE (PyxPresetsUpdater::upgradeDocument (*parse (R"(<PYX2 outerHeaderOnly="1"/>)")));
    EXPECT_FALSE (PyxPresetsUpdater::upgradeDocument (*parse (R"(<OTHER outGain="1"/>)")));
}

TEST_F (PyxPresetsUpdaterTest, TheFolderUpgradeRewritesOnlyOldFilesAndStepsPerParsedFile)
{
    const auto old = pyx::test::writeOldLayoutPreset (root.file ("User/A/old.SndPr"), { { "outGain", "-6" } });
    const auto current = pyx::test::writeCurrentLayoutPreset (root.file ("User/A/current.SndPr"), {});
    root.file ("User/A/broken.SndPr").replaceWithText ("<PYX2 outGain=");
    // Put an hour back, so that a rewrite shows as a newer time. The time is then read back from
    // the file, as the disk may round what was set.
    current.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));
    const auto currentTime = current.getLastModificationTime();

    std::vector<double> steps;
    PyxPresetsUpdater::upgradeFolder (root.get(), [&] (double progress) { steps.push_back (progress); },
                                      [] { return false; });

    // Three files are found but only two parse: the steps are 1/3 and 2/3, the broken file adds
    // none, and progress here ends below 1.
    EXPECT_EQ (steps, (std::vector<double> { 1.0 / 3.0, 2.0 / 3.0 }));
    EXPECT_TRUE (pyx::presets::hasCurrentLayout (*pyx::presets::readRootStartTag (old)));
    EXPECT_EQ (current.getLastModificationTime(), currentTime);
}

TEST_F (PyxPresetsUpdaterTest, ShippedFilesAreNeverRewrittenAndOnlyTheUsersOwnCountForProgress)
{
    const auto user = pyx::test::writeOldLayoutPreset (root.file ("User/A/old.SndPr"), { { "outGain", "-6" } });
    std::vector<std::pair<juce::File, juce::String>> shipped;

    for (const auto* path : { "Factory/PYX 2 Factory/Leads/old.SndPr", "DLC/Pack/old.SndPr" })
    {
        const auto file = pyx::test::writeOldLayoutPreset (root.file (path), { { "outGain", "-6" } });
        shipped.emplace_back (file, file.loadFileAsString());
    }

    std::vector<double> steps;
    PyxPresetsUpdater::upgradeFolder (root.get(), [&] (double progress) { steps.push_back (progress); },
                                      [] { return false; });

    // One file out of one; with the two shipped files in the total, the first step would be 1/3.
    EXPECT_EQ (steps, (std::vector<double> { 1.0 }));
    EXPECT_TRUE (pyx::presets::hasCurrentLayout (*pyx::presets::readRootStartTag (user)));

    for (const auto& [file, text] : shipped)
        EXPECT_EQ (file.loadFileAsString(), text) << file.getFullPathName();
}

TEST_F (PyxPresetsUpdaterTest, AFileChangedSinceItWasReadIsLeftAsTheUserLeftIt)
{
    const auto rated = pyx::test::writeOldLayoutPreset (root.file ("User/A/rated.SndPr"), { { "outGain", "-6" } });
    // Still the old layout, with a rating added in front, so an upgrade written from the earlier
    // read would lose the rating and differ from this text.
    const auto userVersion = rated.loadFileAsString().replace ("<PYX2 ", "<PYX2 rating=\"5\" ");

    // The user rates the file between the updater's read and its write.
    PyxPresetsUpdater::upgradeFolder (root.get(), [&] (double) { ASSERT_TRUE (rated.replaceWithText (userVersion)); },
                                      [] { return false; });

    EXPECT_EQ (rated.loadFileAsString(), userVersion);
}

TEST_F (PyxPresetsUpdaterTest, TheProgressPanelReturnsAtOnceAndTellsItsEnd)
{
    const auto old = pyx::test::writeOldLayoutPreset (root.file ("User/A/old.SndPr"), { { "outGain", "-6" } });
    auto updater = std::make_unique<PyxPresetsUpdater> (root.get());
    auto finished = false;
    // The reset destroys the updater and with it the function object holding this lambda, so
    // finished is set first and nothing captured is touched afterwards.
    updater->onFinished = [&] { finished = true; updater.reset(); };

    updater->start();
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return finished; }));
    EXPECT_TRUE (pyx::presets::hasCurrentLayout (*pyx::presets::readRootStartTag (old)));
}

// The window closing in the middle of a large upgrade: the panel goes after
// the file in hand instead of holding the message thread until every file
// is done, and the files it did not reach stay old for the next offer.
TEST_F (PyxPresetsUpdaterTest, DeletingTheRunningPanelStopsAfterTheFileInHand)
{
    // Large enough that the job is still busy when the panel is deleted straight after start; a
    // handful of files could already be done.
    constexpr int numFiles = 1500;
    std::vector<juce::File> files;

    for (int i = 0; i < numFiles; ++i)
        files.push_back (pyx::test::writeOldLayoutPreset (root.file ("User/A/old" + juce::String (i) + ".SndPr"),
                                                          { { "outGain", "-6" } }));

    auto updater = std::make_unique<PyxPresetsUpdater> (root.get());
    updater->start();
    updater.reset();

    const auto upgraded = std::count_if (files.begin(), files.end(), [] (const juce::File& file) {
        return pyx::presets::hasCurrentLayout (*pyx::presets::readRootStartTag (file));
    });
    EXPECT_LT (upgraded, numFiles);
}
