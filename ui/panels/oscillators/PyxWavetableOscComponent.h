#pragma once

#include "engine/oscillators/PyxWavetableOscData.h"
#include "engine/voice/PyxSynth.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/parameters/ParamTab.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/panels/oscillators/PyxWavetableDisplay.h"

#include <array>
#include <functional>

class PyxAudioProcessor;
struct OscParameters;

// The panel of one main wavetable oscillator: every parameter the user edits
// here, the current table's name on a button that opens the table browser,
// arrows that step through tables, the live display, the HD and 3D
// indicators, and the morph knob (3D tables) or the phase knob (others). A
// chosen file that fails to decode is named as failed on the button until the
// next table change.
// The skin places and draws every child by its name.
class PyxWavetableOscComponent : public juce::Component,
                                 private PyxWavetableOscData::Listener,
                                 private PyxSynth::Listener,
                                 private juce::Button::Listener,
                                 private NavigationArrowsComp::Listener,
                                 private juce::AsyncUpdater,
                                 private PluginParameter::Listener
{
public:
    PyxWavetableOscComponent (PyxAudioProcessor& processor, int oscillatorIndex, OscParameters& parameters,
                              PyxWavetableOscData& data);
    ~PyxWavetableOscComponent() override;

    // The table browser's side, wired by the editor: show the browser on this
    // oscillator's page; step its file by -1 or +1 and report it.
    std::function<void (int oscillatorIndex)> onShowBrowser;
    std::function<void (int oscillatorIndex, int direction)> onStepTable;

    // The browser's report of a chosen file: an existing file for this
    // oscillator shows "Loading..." until the loaded table arrives, or its
    // name at once when the oscillator already plays it.
    void tableFileChosen (int oscillatorIndex, const juce::File& file);

    // Shows the current table, its knob set and indicators and the bypass
    // state (the asynchronous update, callable directly).
    void refresh();

    PyxWavetableDisplay& getDisplay() noexcept { return *display; }
    // The frequency-modulation source and sub-wave tabs.
    std::array<const ParamTab*, 2> getTabs() const noexcept { return { fmSourceTab.get(), subWaveTab.get() }; }

private:
    void wavetableChanged (PyxWavetableOscData&, juce::ReferenceCountedObjectPtr<PyxWavetable>&) override { triggerAsyncUpdate(); }
    void subTableChanged (PyxWavetableOscData&, juce::ReferenceCountedObjectPtr<PyxWavetable>&) override {}
    void oscillatorFileChanged (int, const juce::String&, bool) override {}
    void multiSampleChanged() override {}
    void oscillatorFileFailed (int index, const juce::String& path) override;
    void buttonClicked (juce::Button* button) override;
    void navigationArrowClicked (NavigationArrowsComp*, bool isLeft) override;
    void handleAsyncUpdate() override { refresh(); }
    void parameterChanged (PluginParameter*, double, double) override { followBypass.request(); }

    ParamSlider* addKnob (PluginParameter* parameter, const juce::String& name, double interval, bool popup = true);
    void setButtonText (const juce::String& text);

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    PyxWavetableOscData& data;
    const int oscillatorIndex;
    PluginParameter* const filterBypass;
    pyx::controls::ControlUpdate followBypass { [this] { refresh(); } };

    NavigationArrowsComp arrows { nullptr };
    juce::TextButton tableButton { "oscWavetableComboBox" };
    std::unique_ptr<PyxWavetableDisplay> display;
    juce::ImageComponent morphTitle { "morphKnobTitle" }, phaseTitle { "phaseKnobTitle" };
    std::array<StripImageToggle, 3> fmSourceToggles;
    std::array<juce::ImageComponent, 3> fmSourceTitles; // each shown with its toggle
    std::unique_ptr<ParamTab> fmSourceTab;
    std::array<StripImageToggle, 3> subWaveToggles;
    std::unique_ptr<ParamTab> subWaveTab;
    StripImageToggle hdIndicator { "hdButton" }, threeDIndicator { "3DButton" };
    juce::OwnedArray<ParamSlider> knobs;
    ParamSlider* morphKnob = nullptr;
    ParamSlider* phaseKnob = nullptr;
    ParamSlider* filterMixKnob = nullptr;
    std::unique_ptr<ParamButton> filterBypassButton, retriggerButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxWavetableOscComponent)
};
