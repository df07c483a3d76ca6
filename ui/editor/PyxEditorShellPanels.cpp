// PyxEditor: the shell's own panels (about box, performance, macro and master
// panels, settings, keyboard, oscillator mixer, update layer), built at their
// construction steps, and their share of each skin load.

#include "ui/editor/PyxEditor.h"

#include "presets/browser/PyxPresetBarComponent.h"
#include "ui/effects/display/PyxLcdComponent.h"

void PyxEditor::addAboutBox()
{
    // Added hidden: addChildComponent leaves visibility alone, so the box stays unseen until
    // something shows it.
    addChildComponent (aboutBox);
}

void PyxEditor::addPerformancePanels()
{
    addAndMakeVisible (macrosPanel);
    addAndMakeVisible (portamentoPanel);
}

void PyxEditor::addMasterPanel()
{
    masterPanel = std::make_unique<PyxMasterComponent> (processor);
    // The callback looks lcd up when it runs, not here, so the display may be built after this
    // panel but must exist before the equaliser is asked for.
    masterPanel->onEditEqualiser = [this] { lcd->getTopTabs().setCurrentTabIndex (PyxLcdComponent::eqTab, true); };
    addAndMakeVisible (*masterPanel);
}

void PyxEditor::addSettingsPanel()
{
    settingsPanel = std::make_unique<PyxSettingsComponent> (processor, uiScale);
    settingsPanel->setName ("settingsComponent");
    // The panel has no view of the screen itself, so it puts each candidate scale to the editor
    // through this callback.
    settingsPanel->fitsDisplay = [this] (float scale) { return fitsDisplay (scale); };
    addChildComponent (*settingsPanel);
}

void PyxEditor::addKeyboard()
{
    keyboard = std::make_unique<PyxKeyboardComponent> (processor.keyboardState,
                                                       juce::KeyboardComponentBase::horizontalKeyboard);
    // MIDI notes 36 to 84, both ends included: 84 - 36 + 1 = 49 keys, running from a C to a C.
    keyboard->setAvailableRange (36, 84);
    keyboard->setName ("keyboard");
    addAndMakeVisible (*keyboard);
}

void PyxEditor::addOscillatorMixer()
{
    oscillatorMixer = std::make_unique<PyxOscMixerComponent> (&processor.undoManager);
    oscillatorMixer->addOscillatorStrips (processor);
    oscillatorMixer->setSize (100, 100);
    oscillatorMixer->setName ("oscEditor");
    oscillatorMixer->onClose = [this] { closeDisplayPage (*oscillatorMixer); };
    addChildComponent (*oscillatorMixer);
}

// The automatic check starts here, once per editor.
void PyxEditor::addUpdateNotifier()
{
    addAndMakeVisible (updateNotifier);
    updateNotifier.startAutomaticCheckIfDue();
}

void PyxEditor::skinShellPanels (bool hd)
{
    aboutBox.setPictures (hd, uiScale);

    // Centring works from the size the box has at this moment, so anything that resizes it belongs
    // before this step. Without a mixer the box keeps its position.
    if (oscillatorMixer != nullptr)
        aboutBox.setCentrePosition (oscillatorMixer->getBounds().getCentre());

    // The preset browser has a macro panel of its own, so both get the skin's colour; the preset
    // bar must already exist here.
    for (auto* macros : { &macrosPanel, &getPresetBar().browser.macrosComponent })
        for (int i = 0; i < MacroManager::numMacros; ++i)
        {
            auto& label = macros->getNameLabel (i);
            label.setColour (juce::Label::textColourId, skin.getColour (SkinData::macrosKnobsTextColour));
            // A label switches to this second colour while its text is being edited, so setting
            // only the first would change the name's colour during typing.
            label.setColour (juce::Label::textWhenEditingColourId, skin.getColour (SkinData::macrosKnobsTextColour));
        }

    portamentoPanel.setReadOutLook (skin.getFont (SkinData::portamentoFont), uiScale,
                                    skin.getColour (SkinData::portamentoTextColour));

    if (oscillatorMixer != nullptr)
        skin.applySubLayout (*oscillatorMixer, skin.oscMixerFolder, hiResDisplay ? 1 : 0, uiScale);
}
