/*
 * Runs the save buttons of a preset bar while sampler slot 0 plays files from outside the sample
 * library, and follows the question that comes before the save dialog. Cancelling goes on to the
 * dialog with the slot as it was; OK copies the files, moves the slot onto the copies and then
 * goes on. Clicks and loading finish through the message loop, so the tests wait for a visible
 * result before they take the next step.
 */
#include "presets/browser/PresetSampleCheck.h"

#include "core/PyxAudioProcessor.h"
#include "engine/tables/TableFolders.h"
#include "support/MessageLoop.h"
#include "support/PresetBarRig.h"
#include "support/TestAudioFiles.h"
#include "ui/import/SampleLibraryFolders.h"

#include <gtest/gtest.h>

namespace
{
// Sampler slot 0 plays a multisample of two files from a folder outside the
// sample library.
class PresetSampleCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto outside = pyx::test::makeTestFolder ("preset-sample-check");
        juce::StringArray files;

        for (auto* name : { "Keys_C3.wav", "Keys_C4.wav" })
            files.add (pyx::test::writeMonoFile (outside.getChildFile (name), pyx::test::ramp (2000)).getFullPathName());

        // The zones arrive later than this call returns, so the tests start only once both files
        // are in.
        synth.loadMultiSampleFiles (0, files, false);
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return synth.samplerSlots[0].getNumLoadedZones() == 2; }));
        imported.createDirectory();
    }

    // The Imported folder is found through getUserSamplerOscFolder and shared by the tests, so a
    // copy made by one is removed before the next; gtest runs this after a failed assertion too.
    void TearDown() override
    {
        imported.getChildFile ("Multisample.samples").deleteRecursively();
        imported.getChildFile ("Multisample.MSPr").deleteFile();
    }

    // Closes the copy pop-up with OK once its folder list has "Imported" chosen.
    void copyIntoImported (PyxCopySamplesPopUp& popUp)
    {
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return popUp.folderComboBox.getText() == "Imported"; }));
        popUp.copySampleOkButton.triggerClick();
    }

    pyx::test::PresetBarRig rig;
    // The references below are reached through rig, so rig must stay declared first.
    PyxPresetBarComponent& bar = *rig.bar;
    PyxSynth& synth = rig.processor->synth;
    PresetSampleCheck& check = bar.sampleCheck;
    const juce::File imported = getUserSamplerOscFolder().getChildFile ("Imported");
};
} // namespace

TEST_F (PresetSampleCheckTest, SaveAsOffersTheCopyFirstAndSkippingStillOpensTheDialog)
{
    EXPECT_TRUE (check.needsCopyOffer (0));
    EXPECT_FALSE (check.needsCopyOffer (1)) << "an empty slot";

    bar.saveAsPresetButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return check.popUp.isVisible(); }));
    EXPECT_FALSE (bar.saveContainer.isVisible()) << "the dialog waits for the copy question";

    check.popUp.copySampleCancelButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.saveContainer.isVisible(); }));
    EXPECT_FALSE (check.popUp.isVisible());
    EXPECT_FALSE (SampleLibraryFolders::holdsLibrarySample (synth.samplerSlots[0])) << "nothing was copied";
}

TEST_F (PresetSampleCheckTest, ACopyMovesTheSlotOntoLibraryCopiesBeforeTheSaveGoesOn)
{
    // "Save" without a current file opens the dialog too, after the copy.
    bar.savePresetButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return check.popUp.isVisible(); }));
    copyIntoImported (check.popUp);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.saveContainer.isVisible(); }));

    EXPECT_TRUE (imported.getChildFile ("Multisample.MSPr").existsAsFile()) << "a built multisample has no name";
    EXPECT_EQ (imported.getChildFile ("Multisample.samples").findChildFiles (juce::File::findFiles, false, "Keys*.wav").size(), 2);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return synth.samplerSlots[0].getNumLoadedZones() == 2; }));
    EXPECT_TRUE (SampleLibraryFolders::holdsLibrarySample (synth.samplerSlots[0]));
    // The slot now names the .MSPr file, not the two wave files.
    EXPECT_EQ (juce::File (synth.samplerOscFiles[0]), imported.getChildFile ("Multisample.MSPr"));

    // Now in the library: the next save asks nothing.
    bar.saveContainer.setVisible (false);
    EXPECT_FALSE (check.needsCopyOffer (0));
    bar.saveAsPresetButton.triggerClick();
    // The dialog was hidden above, so only the new click can end this wait.
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return bar.saveContainer.isVisible(); }));
    EXPECT_FALSE (check.popUp.isVisible());
}
