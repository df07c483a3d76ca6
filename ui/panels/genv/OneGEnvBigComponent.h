#pragma once

#include "ui/controls/dialogs/ReplaceQuestion.h"
#include "ui/panels/genv/PyxGEnvComponent.h"

// One page of the large graphical-envelope editor: the panel's controls at a
// larger size, plus the vertical grid, step painting, clearing and preset
// files ("Save as..." and a menu that loads the chosen preset at once).
class OneGEnvBigComponent : public PyxGEnvComponent,
                            private juce::ComboBox::Listener
{
public:
    OneGEnvBigComponent (const juce::String& name, PyxAudioProcessor& processor, int index);
    ~OneGEnvBigComponent() override;

    // Lists the preset folder again and selects the current preset in it.
    void rescanPresets();
    // Loads the menu item's preset (the preset menu's change).
    void loadPresetItem (int itemId);
    // Writes the envelope to the file the "Save as..." chooser returned, its
    // extension added when it lacks it; asks first when that adds up to a
    // file that exists.
    void saveChosen (const juce::File& file);
    pyx::dialogs::ReplaceQuestion askToReplace = pyx::dialogs::askToReplaceInAlert;

    const juce::StringArray& getPresetPaths() const noexcept { return presetPaths; }
    juce::ComboBox& getPresetMenu() noexcept { return presetMenu; }

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void launchSaveAs();
    void writePreset (const juce::File& file);

    StripImageSlider gridSizeV { juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox };
    StripImageButton gridVIncrease { "genvGridVIncButton" }, gridVDecrease { "genvGridVDecButton" };
    StripImageToggle step { {} };
    StripImageButton clear { {} }, saveAs { {} };
    juce::ComboBox presetMenu { "genvPresetsComboBox" };
    NavigationArrowsComp presetArrows { &presetMenu };
    juce::StringArray presetPaths;
    juce::String currentPresetPath;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OneGEnvBigComponent)
};
