#pragma once

#include "core/PyxAudioProcessor.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/skin/ImageBasedComponent.h"

#include <array>
#include <functional>

// The editor's settings panel. It keeps no state of its own: every control
// writes straight into the global settings file (shared by every open
// instance), the processor's parameters, its macro manager or its MIDI-learn
// map, and follows them back when they change elsewhere. The skin gives the
// panel its picture and places every control by name.
class PyxSettingsComponent : public ImageBasedComponent,
                             private juce::Button::Listener,
                             private juce::TextEditor::Listener,
                             private juce::ComboBox::Listener,
                             public MacroManager::Listener,
                             private juce::ChangeListener,
                             public PyxAudioProcessor::SkinListener
{
public:
    static constexpr int removeCcItemId = 1000;
    static constexpr int firstSkinItemId = 2;
    static constexpr juce::uint32 dimColour = 0x4c808080;
    static constexpr std::array<int, 12> sizeOptions { 75, 80, 85, 100, 125, 150, 175, 200, 250, 300, 350, 400 };

    // editorUiScale is the editor's UI scale, which sizes the macro-name font.
    PyxSettingsComponent (PyxAudioProcessor& processor, const float& editorUiScale);
    ~PyxSettingsComponent() override;

    // The scale last asked for: after each settings change the editor's word
    // on the scale the setting asks for, which the window may not have taken
    // (a Standalone window larger than its display keeps its scale), or a
    // size refused here. The size choice then shows the scale in force, and
    // a notice says why.
    void showScaleAsked (float asked);

    // A size chosen here or in the editor's size menu, in percent. The
    // stored size chosen again is only shown again; a size that the window
    // cannot take is refused and not stored, so that no later start opens
    // with it.
    void chooseSize (int percent);
    // Whether the editor's window takes a UI scale; unset, every scale fits.
    std::function<bool (float scale)> fitsDisplay;

    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void colourChanged() override;

    // The macro manager's and the processor's announcements; any thread.
    void macroNameChanged (MacroManager*, int, const juce::String&) override { macroNamesUpdate.request(); }
    void skinChanged (const juce::String&, bool) override { skinListsUpdate.request(); }
    void presetSkinChanged (const juce::String&) override { skinListsUpdate.request(); }
    void themeChanged (const juce::String&) override { skinListsUpdate.request(); }
    void presetSkinsAllowedChanged (bool) override { skinListsUpdate.request(); }

    // The skins: direct folders of the skin root that hold a "layout.xml",
    // in natural order ("Skin 9" before "Skin 10").
    static juce::StringArray findSkinNames (const juce::File& skinRoot);
    // The text of the controller item of number n: "1 - Modulation", "3 - (controller)".
    static juce::String getControllerItemText (int controllerNumber);

    const juce::StringArray& getSkinNames() const { return skinNames; }
    bool isThemeDimmed() const { return dimThemeCombo; }
    bool isPresetSkinDimmed() const { return dimPresetCombo; }

    StripImageToggle settingsCloseButton { "settingsCloseButton" };
    StripImageToggle sameNoteOptimButton { "sameNoteOptimButton" };
    StripImageToggle hdOnButton { "hdOnButton" };
    StripImageToggle loadPresetsSkinsButton { "loadPresetsSkinsButton" };
    juce::ComboBox layoutsComboBox { "layoutsComboBox" };
    juce::ComboBox presetLayoutComboBox { "presetLayoutComboBox" };
    StripImageButton clearPresetSkinButton { "clearPresetSkinButton" };
    juce::ComboBox sizeOptionComboBox { "sizeOptionComboBox" };
    juce::Label sizeNoticeLabel { "sizeNoticeLabel" };
    std::unique_ptr<ParamSlider> keyTrackCenterSlider, envDriftSlider;
    StripImageToggle pitchBendLockButton { "pitchBendLockButton" };
    juce::OwnedArray<juce::TextEditor> macroNameEditors;
    juce::OwnedArray<StripImageToggle> macroLearnButtons;
    juce::OwnedArray<juce::ComboBox> macroCCComboBoxes;

private:
    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void addControl (juce::Component& control);
    void addButton (StripImageButton& button, const juce::String& text = {});
    void buildMacroControls();
    std::unique_ptr<ParamSlider> makeParameterKnob (PluginParameter* parameter, const char* name);
    void readSettings();
    void showSize();
    void readMidiLearn();
    void refreshSkinLists();
    void showMacroNames();
    juce::String currentTheme() const;
    void selectSkin (juce::ComboBox& box, const juce::String& name, juce::NotificationType notification);
    static juce::String macroId (int index) { return "macro" + juce::String (index + 1); }

    PyxAudioProcessor& processor;
    const float& uiScale;
    juce::PropertiesFile& settings;
    PyxMidiLearn& midiLearn;
    juce::StringArray skinNames;
    bool dimThemeCombo = false, dimPresetCombo = false;
    float scaleAsked = 0.0f; // 0 until an editor has told it
    pyx::controls::ControlUpdate skinListsUpdate { [this] { refreshSkinLists(); } };
    pyx::controls::ControlUpdate macroNamesUpdate { [this] { showMacroNames(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSettingsComponent)
};
