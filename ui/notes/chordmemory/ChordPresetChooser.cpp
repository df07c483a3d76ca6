/*
 * Keeps a combo box and the chord memory's current preset in step in both directions. A choice by
 * the user goes through presetChosen to loadPresetFile. A load announced by the chord memory goes
 * through presetLoaded, which only files a request, to showCurrentPreset, which selects the item
 * without notifying, so following a load never starts another.
 */
#include "ui/notes/chordmemory/ChordPresetChooser.h"

ChordPresetChooser::ChordPresetChooser (QORDProcessor& chordMemory, const PresetFileMenu& presetMenu,
                                        const juce::String& comboName, const juce::String& arrowsName)
    : combo (comboName),
      qord (chordMemory),
      presets (presetMenu)
{
    arrows.setName (arrowsName);
    combo.onChange = [this] { presetChosen(); };
    refresh();
    // Registered last, so an announcement finds the list already filled.
    qord.addListener (this);
}

ChordPresetChooser::~ChordPresetChooser()
{
    qord.removeListener (this);
}

void ChordPresetChooser::addTo (juce::Component& owner)
{
    owner.addAndMakeVisible (arrows);
    owner.addAndMakeVisible (combo);
}

void ChordPresetChooser::refresh()
{
    combo.clear (juce::dontSendNotification);
    *combo.getRootMenu() = presets.getMenu();
    showCurrentPreset();
}

void ChordPresetChooser::showCurrentPreset()
{
    combo.setSelectedId (presets.findId (qord.getCurrentPresetFile()), juce::dontSendNotification);
}

void ChordPresetChooser::presetLoaded (const juce::String&)
{
    followPreset.request();
}

void ChordPresetChooser::presetChosen()
{
    const auto file = presets.getFile (combo.getSelectedId());

    // A file deleted since the list was made is skipped and the loaded preset stays.
    if (file.existsAsFile())
        qord.loadPresetFile (file);
}
