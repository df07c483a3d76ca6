#pragma once

#include "presets/PyxPresetsUpdater.h"
#include "ui/skin/ConfirmOverwriteMSComponent.h"

#include <memory>

// The offer to bring preset files of the old layout up to date. Update runs
// the upgrade of every file below the presets root behind its progress
// panel; Cancel changes no file. When either is done the offer sends a change
// message (`confirmed` says whether it updated), and the preset bar hides it
// and, after an update, rescans. The skin draws and places it as
// "confirmUpdatePresets". Message thread only.
class ConfirmUpdatePresets : public ConfirmOverwriteMSComponent
{
public:
    explicit ConfirmUpdatePresets (const juce::File& folderToUpdate);

    void buttonClicked (juce::Button* button) override;
    bool isUpdating() const { return updater != nullptr; }

    const juce::File folderToUpdate;

private:
    void startUpdate();

    std::unique_ptr<PyxPresetsUpdater> updater;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmUpdatePresets)
};
