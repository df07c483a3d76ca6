#include "presets/browser/PresetSampleCheck.h"

#include "engine/tables/TableFolders.h"
#include "engine/voice/PyxSynth.h"
#include "ui/editor/import/SampleLibraryFolders.h"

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

    const auto& slotData = synth.samplerSlots[(size_t) slot];
    return slotData.getNumLoadedZones() > 0 && ! SampleLibraryFolders::holdsLibrarySample (slotData);
}

void PresetSampleCheck::checkBeforeSave (int slot, std::function<void()> thenSave)
{
    if (! needsCopyOffer (slot))
    {
        pendingSave = nullptr;
        thenSave();
        return;
    }

    pendingSave = std::move (thenSave);
    popUp.getRootFolder().getChildFile ("Imported").createDirectory(); // offered first
    popUp.refreshFolderList();
    popUp.show (slot, synth.samplerOscFiles[slot]);
}

bool PresetSampleCheck::copySlotSamples (int slot, const juce::File& folder)
{
    auto name = juce::File::createLegalFileName (juce::File (synth.samplerOscFiles[slot]).getFileNameWithoutExtension());

    if (name.isEmpty())
        name = "Multisample";

    // One folder per copied sound, holding its patch and its samples.
    const auto soundFolder = folder.getNonexistentChildFile (name, {}, false);
    const auto patchFile = soundFolder.getChildFile (name + ".MSPr");

    if (! soundFolder.createDirectory() || ! synth.saveMultiSamplePatch (slot, patchFile.getFullPathName(), true, true))
    {
        soundFolder.deleteRecursively();
        return false;
    }

    synth.loadMultiSamplePatchFile (slot, patchFile.getFullPathName());
    return true;
}

void PresetSampleCheck::changeListenerCallback (juce::ChangeBroadcaster*)
{
    popUp.setVisible (false);

    if (popUp.accepted && popUp.chosenFolder.isNotEmpty())
        copySlotSamples (popUp.slot, juce::File (popUp.chosenFolder)); // a failed copy saves the sound as it is

    if (auto save = std::exchange (pendingSave, nullptr))
        save();
}
