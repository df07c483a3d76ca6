/*
 * Turns edits on one large envelope page into calls on the envelope and into preset files. The
 * controls write to the envelope, and its change message comes back through
 * changeListenerCallback, which sets the knob and switch without notifying. The preset menu and
 * presetPaths are refilled together by rescanPresets, so that a menu ID is the path's index plus
 * one. Saving runs from launchSaveAs through saveChosen to writePreset, and the steps that wait
 * for an answer hold a SafePointer because the page may be deleted meanwhile.
 */
#include "ui/panels/genv/OneGEnvBigComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/panels/genv/GEnvPresetFiles.h"

OneGEnvBigComponent::OneGEnvBigComponent (const juce::String& name, PyxAudioProcessor& p, int envelopeIndex)
    : PyxGEnvComponent (name, p, p.gEnvParameters[(size_t) envelopeIndex], *p.graphicalEnvelopes[envelopeIndex],
                        envelopeIndex, "genvEditor")
{
    // Replaces the names the base constructor built from prefix and role, here
    // "genvEditorGridSizeHIncButton" and "genvEditorGridSizeHDecButton".
    gridIncrease.setName ("genvGridHIncButton");
    gridDecrease.setName ("genvGridHDecButton");

    step.setClickingTogglesState (true);
    step.onClick = [this] { envelope.setStepMode (step.getToggleState()); };
    addChild (step, "StepButton");

    clear.onClick = [this]
    {
        // The node editor holds plain pointers to the hovered node and segment, so it must drop
        // them before the nodes go.
        getNodeEditor().clearHover();
        envelope.clearNodes();
    };
    addChild (clear, "ClearButton");

    saveAs.onClick = [this] { launchSaveAs(); };
    addChild (saveAs, "SaveAsButton");

    presetMenu.setTextWhenNothingSelected ("NONE");
    presetMenu.addListener (this);
    presetArrows.setName ("genvPresetsComboBoxArrows");
    addAndMakeVisible (presetArrows);
    addAndMakeVisible (presetMenu);

    gridSizeV.setPopupDisplayEnabled (false, false, nullptr);
    gridSizeV.setRange (1.0, (double) maxGridSize, 0.0);
    // The range has no step size, so the knob can rest between whole numbers: 7.6 is passed on as
    // 8.
    gridSizeV.onValueChange = [this] { envelope.setGridSizeV (juce::jmax (1, juce::roundToInt (gridSizeV.getValue()))); };
    addChild (gridSizeV, "GridSizeVKnob");

    for (auto [button, direction] : { std::pair { &gridVIncrease, 1.0 }, { &gridVDecrease, -1.0 } })
    {
        button->onClick = [this, d = direction] { gridSizeV.setValue (gridSizeV.getValue() + d, juce::sendNotificationSync); };
        addAndMakeVisible (*button);
    }

    // The base constructor's own call ran only the base version, since virtual calls don't reach a
    // derived class during construction. This one also sets the vertical grid and step controls.
    changeListenerCallback (&envelope);
    rescanPresets();
}

OneGEnvBigComponent::~OneGEnvBigComponent()
{
    presetMenu.removeListener (this);
}

void OneGEnvBigComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    PyxGEnvComponent::changeListenerCallback (source);

    if (source != &envelope)
        return;

    // Setting these silently keeps the envelope's change from being written straight back to it.
    gridSizeV.setValue ((double) envelope.getGridSizeV(), juce::dontSendNotification);
    step.setToggleState (envelope.getStepMode(), juce::dontSendNotification);
}

void OneGEnvBigComponent::rescanPresets()
{
    const auto folder = pyx::genvpresets::getPresetFolder();

    // When the folder doesn't exist, the previous menu and paths stay as they are.
    if (folder.isDirectory())
    {
        presetMenu.clear (juce::dontSendNotification);
        presetPaths.clear();
        pyx::genvpresets::fillMenu (*presetMenu.getRootMenu(), folder, presetPaths);
    }

    // The third path has index 2 and gets ID 3. A preset that is gone or not listed gives -1,
    // hence ID 0, which selects nothing and shows "NONE".
    const auto place = juce::File (currentPresetPath).existsAsFile() ? presetPaths.indexOf (currentPresetPath) : -1;
    presetMenu.setSelectedId (place + 1, juce::dontSendNotification);
}

void OneGEnvBigComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &presetMenu)
        loadPresetItem (presetMenu.getSelectedId());
}

void OneGEnvBigComponent::loadPresetItem (int itemId)
{
    // ID 0 asks for index -1, for which StringArray returns an empty string, so nothing is loaded
    // and no preset is current.
    currentPresetPath = presetPaths[itemId - 1];

    if (currentPresetPath.isNotEmpty())
    {
        getNodeEditor().clearHover();
        pyx::genvpresets::loadPreset (envelope, juce::File (currentPresetPath));
    }
}

void OneGEnvBigComponent::launchSaveAs()
{
    // The chooser is a member because it has to live until the asynchronous dialog finishes.
    chooser = std::make_unique<juce::FileChooser> ("Save as...", pyx::genvpresets::getPresetFolder(),
                                                   "*" + pyx::genvpresets::extension, true);
    juce::Component::SafePointer<OneGEnvBigComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [self] (const juce::FileChooser& finished)
                          {
                              if (auto* page = self.getComponent())
                                  page->saveChosen (finished.getResult());
                          });
}

void OneGEnvBigComponent::saveChosen (const juce::File& file)
{
    // A cancelled dialog returns an empty File.
    if (file == juce::File())
        return;

    // The chooser's overwrite warning covers only the name as entered. "Lead" becomes
    // "Lead.GnvPr", which may exist without the user having been asked.
    const auto presetFile = pyx::genvpresets::presetFileFor (file);
    pyx::dialogs::saveAskingBeforeReplacing (file, presetFile, askToReplace,
                                             [self = juce::Component::SafePointer<OneGEnvBigComponent> (this), presetFile]
                                             {
                                                 if (auto* page = self.getComponent())
                                                     page->writePreset (presetFile);
                                             });
}

void OneGEnvBigComponent::writePreset (const juce::File& file)
{
    pyx::genvpresets::savePreset (envelope, file);
    // Set before the rescan, which looks this path up in the new list to select it.
    currentPresetPath = file.getFullPathName();
    rescanPresets();
}
