#pragma once

#include "notes/chordmemory/QORDProcessor.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/notes/PresetFileMenu.h"

// The chord-memory preset chooser that the front panel and the chord-memory
// page each hold: a combo box of the shared preset list with its arrows.
// Choosing an item loads that preset; a preset loaded anywhere selects its
// item (none when it is not listed).
//
// Message thread. A load on another thread only raises a flag; the combo box
// follows at the next poll.
class ChordPresetChooser : private QORDProcessor::Listener
{
public:
    ChordPresetChooser (QORDProcessor& qord, const PresetFileMenu& presets, const juce::String& comboName,
                        const juce::String& arrowsName);
    ~ChordPresetChooser() override;

    // Adds the arrows and, above them, the combo box to the owner, shown.
    void addTo (juce::Component& owner);
    // Takes the preset list's current entries, the current preset selected.
    void refresh();
    void showCurrentPreset();
    // The chord memory's announcement; any thread.
    void presetLoaded (const juce::String& presetFile) override;

    juce::ComboBox combo;
    NavigationArrowsComp arrows { &combo };

private:
    void presetChosen();

    QORDProcessor& qord;
    const PresetFileMenu& presets;
    pyx::controls::ControlUpdate followPreset { [this] { showCurrentPreset(); } };

    JUCE_DECLARE_NON_COPYABLE (ChordPresetChooser)
};
