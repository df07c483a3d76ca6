// PyxEditor: the menus of the sampler section's and the main oscillators'
// menu buttons, and hiding the editor's pop-up panels.

#include "ui/editor/PyxEditor.h"

#include "presets/browser/PyxPresetBarComponent.h"
#include "ui/editor/import/SlotMenuBuilder.h"
#include "ui/panels/genv/PyxGEnvBigComponent.h"

namespace
{
// Shared by the sample and the wavetable import choosers below.
const char* const sampleFilePattern = "*.wav;*.aif;*.aiff";
} // namespace

// Reads the zone count and filter choice afresh on each call, so the enabled and ticked entries
// match the state at the moment the menu is built.
juce::PopupMenu PyxEditor::buildSlotMenu (int slot, bool isSampler) const
{
    const int zones = processor.synth.countLoadedZones (slot);

    if (isSampler)
        return SlotMenuBuilder::buildSamplerMenu (slot, zones);

    // Only oscillators 1 and 2 take a phase-modulation input through a filter.
    const auto* fmFilter = slot < 2 ? processor.mainOscParameters[(size_t) slot].fmFilter : nullptr;
    // -1 makes the builder leave out the filter sub-menu. It is passed for slot 2 and above, and
    // for a slot whose filter parameter is null.
    return SlotMenuBuilder::buildOscillatorMenu (slot, zones, fmFilter != nullptr ? fmFilter->getIntegerValue() : -1);
}

void PyxEditor::showSamplerMenu (int slot, bool isSampler, juce::Component* target)
{
    // Also keeps a negative slot from being used as an array index in buildSlotMenu.
    if (! juce::isPositiveAndBelow (slot, PyxAudioProcessor::numSamplerSlots))
        return; // no sampler slot selected: there is nothing to act on

    // Slot and kind are captured by value and the editor arrives as an argument, so the callback
    // holds no reference to this call or to the editor.
    showMenu (buildSlotMenu (slot, isSampler),
              [slot, isSampler] (PyxEditor& editor, int result)
              {
                  if (isSampler)
                      editor.samplerMenuItemChosen (result, slot);
                  else
                      editor.oscMenuItemChosen (result, slot);
              },
              target);
}

// Ids that match nothing fall through to the default case, including 0, the value JUCE gives for a
// dismissed menu.
void PyxEditor::samplerMenuItemChosen (int result, int slot)
{
    using Id = SlotMenuBuilder::ItemId;

    // The copy ids run on from copyToFirst, one per target slot, so id 2 copies onto slot 1. The
    // range has to end before removeOrReset, which is 4: a fourth slot would take over that id.
    if (result >= Id::copyToFirst && result < Id::copyToFirst + PyxAudioProcessor::numSamplerSlots)
    {
        processor.synth.copyOscillator (slot, result - Id::copyToFirst, true);
        return;
    }

    switch (result)
    {
        case Id::removeOrReset:
            // Removing is done by loading an empty file into the slot.
            processor.synth.loadSamplerFile (slot % PyxAudioProcessor::numSamplerSlots, {});
            break;
        case Id::importSample:
            launchChooser ("Import Sample...", lastMultiSampleFolder, sampleFilePattern, false,
                           [slot] (PyxEditor& editor, const juce::File& file) { editor.sampleFileChosen (slot, file); });
            break;
        case Id::savePatch:
            showImportDialog (EditorImportHooks::Dialog::savePatch);
            break;
        case Id::importPatch:
            importMultiSamplePatchClicked (slot);
            break;
        case Id::exportContainer:
            createMultiSampleContainerClicked (slot);
            break;
        case Id::installContainer:
            importMultiSampleContainerClicked (slot);
            break;
        case Id::collectSamples:
            dialogRequest.singleFileMode = true;
            showImportDialog (EditorImportHooks::Dialog::collectSamples);
            break;
        default:
            break;
    }
}

// The oscillator menu shares the first five ids with the sampler menu, but here removeOrReset
// loads the default wavetable and importSample opens the wavetable chooser.
void PyxEditor::oscMenuItemChosen (int result, int osc)
{
    using Id = SlotMenuBuilder::ItemId;

    if (result >= Id::copyToFirst && result < Id::copyToFirst + PyxAudioProcessor::numMainOscillators)
        processor.synth.copyOscillator (osc, result - Id::copyToFirst, false);
    else if (result == Id::removeOrReset)
        processor.synth.loadDefaultWavetable (osc);
    else if (result == Id::importSample)
        launchChooser ("Import Wavetable...", lastWavetableFolder, sampleFilePattern, false,
                       [osc] (PyxEditor& editor, const juce::File& file) { editor.wavetableFileChosen (osc, file); });
    else if (result >= Id::fmFilterFirst && result < Id::fmFilterFirst + SlotMenuBuilder::numFmFilters)
    {
        // One host gesture for the whole change.
        if (auto* fmFilter = processor.mainOscParameters[(size_t) osc].fmFilter)
        {
            fmFilter->beginChangeGesture();
            // The host takes a normalised value, so the choice index is converted first: id 1003
            // gives index 2, the "2.5k" entry.
            fmFilter->setValueNotifyingHost (fmFilter->realToNormalised ((float) (result - Id::fmFilterFirst)));
            fmFilter->endChangeGesture();
        }
    }
}

void PyxEditor::showAboutBox()
{
    // Has to come first: the about box is itself one of the pop-ups hidden here, so the reverse
    // order would close it again at once.
    hideAllPopups();
    aboutBox.setVisible (true);
    // False raises the box without giving it the keyboard focus.
    aboutBox.toFront (false);
}

// Hides the preset bar's own pop-ups through the bar, then the editor's panels and the multisample
// pages in one pass. Nothing is destroyed, so each can be shown again.
void PyxEditor::hideAllPopups()
{
    presetBar->hidePopups();

    std::vector<juce::Component*> popups { tablesBrowser.get(), &aboutBox, genvBigEditor.get(), &copyWavetableDialog,
                                           &copySampleDialog, &overwriteDialog };
    // A page is null until it has been built, which is why the loop below tests each pointer.
    popups.insert (popups.end(), importHooks.pages.begin(), importHooks.pages.end());

    for (auto* popup : popups)
        if (popup != nullptr)
            popup->setVisible (false);
}
