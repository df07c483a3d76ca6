#include "presets/browser/ConfirmUpdatePresets.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

ConfirmUpdatePresets::ConfirmUpdatePresets (const juce::File& folder)
    : folderToUpdate (folder)
{
}

void ConfirmUpdatePresets::buttonClicked (juce::Button* button)
{
    if (isUpdating())
        return;

    if (button == &confirmSaveButton)
    {
        confirmed = true;
        startUpdate();
    }
    else
        ConfirmOverwriteMSComponent::buttonClicked (button);
}

// The progress panel covers the offer's place in the editor until every file
// is done; only then does the bar hear that the offer is finished.
void ConfirmUpdatePresets::startUpdate()
{
    const auto* look = dynamic_cast<PyxLookAndFeel*> (&getLookAndFeel());
    updater = std::make_unique<PyxPresetsUpdater> (folderToUpdate, look != nullptr ? look->uiScale : 1.0f);

    if (auto* parent = getParentComponent())
    {
        updater->setCentrePosition (getBounds().getCentre());
        parent->addAndMakeVisible (*updater);
        updater->toFront (false);
    }

    updater->onFinished = [this]
    {
        updater.reset();
        sendChangeMessage();
    };
    updater->start();
}
