#pragma once

#include "ui/import/PyxCopySamplesPopUp.h"

#include <functional>

class PyxSynth;

// The check before a sound is saved as a preset: when the sampler slot in
// view plays a multisample none of whose samples lies in the sample library,
// the user is offered to copy them into one of the user's sample folders
// first ("Imported" is offered), so that the preset finds them again; the
// slot then plays the copies. The save goes on once the pop-up closes, copied or not, and at
// once when no copy is offered. Message thread only.
class PresetSampleCheck : private juce::ChangeListener
{
public:
    // The pop-up is added to the editor hidden, as "savePresetCopySamplesPopUp".
    PresetSampleCheck (PyxSynth& synth, juce::Component& editor);
    ~PresetSampleCheck() override;

    // Whether saving the slot asks first: a multisample with loaded samples,
    // none of them in the library.
    bool needsCopyOffer (int slot) const;
    // Runs thenSave at once, or when the copy pop-up for that slot closes.
    void checkBeforeSave (int slot, std::function<void()> thenSave);
    // Copies the slot's samples into folder as a patch named after the sound
    // ("<name>.MSPr" and its "<name>.samples") and puts the copy into the
    // slot; false, with the slot unchanged, when that failed.
    bool copySlotSamples (int slot, const juce::File& folder);

    PyxCopySamplesPopUp popUp;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    PyxSynth& synth;
    juce::Component& editor;
    std::function<void()> pendingSave;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSampleCheck)
};
