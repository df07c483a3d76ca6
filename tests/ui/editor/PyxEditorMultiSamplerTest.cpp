#include "ui/editor/PyxEditor.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "support/MessageLoop.h"
#include "support/MultisampleSlot.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

namespace
{
struct PyxEditorMultiSamplerTest : public ::testing::Test
{
    std::unique_ptr<PyxAudioProcessor> processor = pyx::test::makeProcessor();
    std::unique_ptr<PyxEditor> editor = std::make_unique<PyxEditor> (*processor);
    juce::File folder = pyx::test::makeTestFolder ("EditorMultiSampler");

    // Slot 1 playing two zones, as a patch file at patchPath had made them.
    void loadTwoZones (int slot, const juce::File& patchPath)
    {
        for (const auto* name : { "Low_C2.wav", "High_C4.wav" })
            pyx::test::addLoadedZone (*processor, slot, folder.getChildFile (name));

        processor->synth.samplerOscFiles.set (slot, patchPath.getFullPathName());
    }
};

TEST_F (PyxEditorMultiSamplerTest, SaveWritesOverThePatchFileItself)
{
    const auto patch = folder.getChildFile ("Strings.MSPr");
    patch.replaceWithText ("old");
    loadTwoZones (1, patch);
    editor->setMultisampleSlot (1);
    auto& page = *editor->getSampleEditorPage();

    page.saveMenuChosen (1);
    auto& question = editor->getOverwriteDialog();
    ASSERT_TRUE (question.isVisible());
    question.confirmSaveButton.triggerClick();
    pyx::test::runMessageLoopFor (40);

    EXPECT_FALSE (question.isVisible());
    EXPECT_NE (patch.loadFileAsString(), "old");
    EXPECT_NE (readMultiSamplePatchFile (patch.getFullPathName(), false).zones.size(), 0u);
    EXPECT_FALSE (folder.getChildFile ("Strings.MSPr.MSPr").exists());
}

TEST_F (PyxEditorMultiSamplerTest, SaveAsWritesTheTypedNameAndLeavesOtherFilesAlone)
{
    loadTwoZones (0, {});
    const auto unrelated = folder.getChildFile ("Piano");
    unrelated.replaceWithText ("the user's own file");

    ASSERT_TRUE (editor->saveMultisamplePatchAs (0, folder, "Piano", true));
    EXPECT_EQ (unrelated.loadFileAsString(), "the user's own file");
    EXPECT_TRUE (folder.getChildFile ("Piano.MSPr").existsAsFile());
    EXPECT_EQ (folder.getChildFile ("Piano.samples").getNumberOfChildFiles (juce::File::findFiles), 2);
    EXPECT_EQ (processor->synth.samplerOscFiles[0], folder.getChildFile ("Piano.MSPr").getFullPathName());

    ASSERT_TRUE (editor->saveMultisamplePatchAs (0, folder, "Keys.MSPr", false));
    EXPECT_TRUE (folder.getChildFile ("Keys.MSPr").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("Keys.MSPr.MSPr").exists());

    EXPECT_FALSE (editor->saveMultisamplePatchAs (0, folder, "..", false));
    EXPECT_FALSE (editor->saveMultisamplePatchAs (0, folder, "  ", false));
}

TEST_F (PyxEditorMultiSamplerTest, TheSavePopUpsAnswerSavesIntoTheChosenFolder)
{
    loadTwoZones (2, {});
    auto& dialog = editor->getSavePatchDialog();
    editor->showSaveMultisamplePatchPopUp (2);
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return ! dialog.isScanning() && dialog.folderComboBox.getNumItems() > 0; }));
    EXPECT_EQ (dialog.folderComboBox.getText(), "General");

    dialog.nameEditor.setText ("Choir " + juce::String (juce::Random::getSystemRandom().nextInt (100000)));
    const auto saved = dialog.getRootFolder().getChildFile ("General").getChildFile (dialog.getPatchName() + ".MSPr");
    dialog.okButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([&] { return saved.existsAsFile(); }));
    EXPECT_FALSE (dialog.isVisible());
    saved.deleteFile();
}

TEST_F (PyxEditorMultiSamplerTest, TheMapAroundAnswerLoadsIntoTheSlotThePagesShow)
{
    editor->setMultisampleSlot (2);
    const auto low = pyx::test::writeMonoFile (folder.getChildFile ("Bell_C3.wav"), std::vector<float> (512, 0.2f));
    const auto high = pyx::test::writeMonoFile (folder.getChildFile ("Bell_C5.wav"), std::vector<float> (512, 0.2f));
    editor->copyFilesWithReport ({ low, high }, folder, false);

    auto& question = editor->getMapAroundDialog();
    ASSERT_TRUE (question.isVisible());
    question.mapAroundButton.triggerClick();
    ASSERT_TRUE (pyx::test::runMessageLoopUntil ([this] { return processor->synth.samplerSlots[2].getNumLoadedZones() == 2; }));
    EXPECT_EQ (processor->synth.samplerSlots[0].getNumLoadedZones(), 0);
    EXPECT_TRUE (editor->pendingSampleFiles.isEmpty());
}

TEST_F (PyxEditorMultiSamplerTest, TheSamplerPanelOpensThePagesOnItsSlot)
{
    auto* panel = dynamic_cast<PyxSamplerOscComponent*> (editor->samplers.panels[1]);
    ASSERT_NE (panel, nullptr);
    ASSERT_TRUE (panel->onShowMapper != nullptr);
    panel->onShowMapper (4);
    EXPECT_TRUE (editor->importHooks.pages[EditorImportHooks::keyMapper]->isVisible());

    // A page switch carries the slot of the page in view.
    editor->showMultisamplePage (EditorImportHooks::sampleEditor);
    EXPECT_TRUE (editor->getSampleEditorPage()->isVisible());
    EXPECT_EQ (editor->getSampleEditorPage()->currentSlot, 1);
    editor->getSampleEditorPage()->closeButton.triggerClick();
    pyx::test::runMessageLoopFor (20);
    EXPECT_FALSE (editor->getSampleEditorPage()->isVisible());
}
} // namespace
