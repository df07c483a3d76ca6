/*
 * Holds back a preset save while the user decides whether to copy a multisample's files.
 * checkBeforeSave either runs the save directly or stores it in pendingSave and shows the pop-up;
 * the pop-up's change message then leads to copySlotSamples, if accepted, and on to the stored
 * save.
 */
#include "presets/browser/PresetSampleCheck.h"

#include "engine/tables/TableFolders.h"
#include "engine/voice/PyxSynth.h"
#include "samples/patches/MultiSamplePatchRecord.h"
#include "ui/import/SampleLibraryFolders.h"

PresetSampleCheck::PresetSampleCheck (PyxSynth& s, juce::Component& e)
    : popUp (getUserSamplerOscFolder()), synth (s), editor (e)
{
    popUp.setName ("savePresetCopySamplesPopUp");
    popUp.addChangeListener (this);
    editor.addChildComponent (popUp);
}

PresetSampleCheck::~PresetSampleCheck()
{
    popUp.removeChangeListener (this);
    editor.removeChildComponent (&popUp);
}

bool PresetSampleCheck::needsCopyOffer (int slot) const
{
    if (! synth.isMultiSampleSlot (slot))
        return false;

    return synth.countLoadedZones (slot) > 0 && ! SampleLibraryFolders::holdsLibrarySample (synth.samplerSlots[(size_t) slot]);
}

void PresetSampleCheck::checkBeforeSave (int slot, std::function<void()> thenSave)
{
    if (! needsCopyOffer (slot))
    {
        // Drops a save still waiting from an earlier check, so that a late pop-up message cannot
        // run it.
        pendingSave = nullptr;
        thenSave();
        return;
    }

    pendingSave = std::move (thenSave);
    popUp.getRootFolder().getChildFile ("Imported").createDirectory(); // offered first
    popUp.refreshFolderList();
    popUp.show (slot, synth.getSamplerOscFile (slot));
}

// A collecting save writes "<name>.MSPr" with its samples in "<name>.samples"
// beside it; the slot then takes the patch as read back from there.
bool PresetSampleCheck::copySlotSamples (int slot, const juce::File& folder)
{
    auto name = juce::File::createLegalFileName (juce::File (synth.getSamplerOscFile (slot)).getFileNameWithoutExtension());

    if (name.isEmpty())
        name = "Multisample";

    // A taken name gets a number: with Pad.MSPr present the copy becomes Pad2.MSPr, so no earlier
    // patch is overwritten.
    const auto patchFile = folder.getNonexistentChildFile (name, ".MSPr", false);
    const auto base = patchFile.getSiblingFile (patchFile.getFileNameWithoutExtension());

    if (! synth.saveMultiSamplePatch (slot, base.getChildFile (base.getFileName()).getFullPathName(), false, true))
    {
        base.withFileExtension (".samples").deleteRecursively();
        return false;
    }

    // Read back before the slot is touched, so a patch that fails to load leaves the slot as it
    // was.
    auto copy = readMultiSamplePatchFile (patchFile.getFullPathName(), true);

    if (copy.failed)
        return false;

    synth.replaceSlotWithPatch (slot, copy, patchFile.getFullPathName());
    synth.setSamplerOscFile (slot, patchFile.getFullPathName());
    return true;
}

void PresetSampleCheck::changeListenerCallback (juce::ChangeBroadcaster*)
{
    popUp.setVisible (false);

    if (popUp.accepted && popUp.chosenFolder.isNotEmpty())
        copySlotSamples (popUp.slot, juce::File (popUp.chosenFolder)); // a failed copy saves the sound as it is

    // Emptied before the call, so a second message finds nothing to run and the save itself may
    // start a new check.
    if (auto save = std::exchange (pendingSave, nullptr))
        save();
}
