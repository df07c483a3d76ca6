#pragma once

#include "engine/voice/PyxSynth.h"
#include "samples/zones/PyxMultiSamplerOscData.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/panels/sampler/FileMissingComp.h"
#include "ui/panels/sampler/MultiParameterAdjustingParamSlider.h"
#include "ui/panels/sampler/PyxSamplerDisplay.h"

#include <functional>

class PyxAudioProcessor;
struct MultiSamplePatchData;

// The panel of one sampler oscillator (3..5; slot = index - 3): its knobs and
// switches, the sample's name on a button that opens the table browser,
// arrows stepping through files, the waveform display, a clear button, the
// multisample presentation, and a veil over a missing sample that relinks it.
// A file that fails to decode is named as failed on the button until the
// slot's samples change.
class PyxSamplerOscComponent : public juce::Component,
                               private PyxMultiSamplerOscData::Listener,
                               private PyxSynth::Listener,
                               private juce::Button::Listener,
                               private NavigationArrowsComp::Listener,
                               private juce::AsyncUpdater,
                               private PluginParameter::Listener,
                               private PyxSamplerDisplay::Listener
{
public:
    PyxSamplerOscComponent (PyxAudioProcessor& processor, int oscillatorIndex, MultiSamplePatchData& patchData,
                            PyxMultiSamplerOscData& slotData);
    ~PyxSamplerOscComponent() override;

    // Wired by the editor: show the browser on this oscillator's page, step
    // its file by -1 or +1, select a path there without reporting it, and open
    // the multisample mapper page on this oscillator.
    std::function<void (int oscillatorIndex)> onShowBrowser;
    std::function<void (int oscillatorIndex, int direction)> onStepTable;
    std::function<void (int oscillatorIndex, const juce::String& path)> onSelectInBrowser;
    std::function<void (int oscillatorIndex)> onShowMapper;

    // "2 samples loaded", "1 sample loaded ; 2 samples missing !", or empty
    // for one sample with at most one missing zone.
    static juce::String makeInfoText (int loaded, int missing);

    // The browser's report of a chosen file: its name until it has loaded.
    void tableFileChosen (int oscillatorIndex, const juce::File& file);
    // Loads the file the relink chooser returned (nothing for none).
    void relinkChosen (const juce::File& file);

    // Shows the slot's sample set (the asynchronous update, callable directly).
    void refresh();

    PyxSamplerDisplay& getDisplay() noexcept { return *display; }

    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

private:
    void samplerTableChanged (PyxMultiSamplerOscData&, int, PyxSamplerTable::Ptr&) override { triggerAsyncUpdate(); }
    void oscillatorFileChanged (int, const juce::String&, bool) override {}
    void multiSampleChanged() override {}
    void oscillatorFileFailed (int index, const juce::String& path) override;
    void buttonClicked (juce::Button* button) override;
    void navigationArrowClicked (NavigationArrowsComp*, bool isLeft) override;
    void handleAsyncUpdate() override { refresh(); }
    void parameterChanged (PluginParameter*, double, double) override { followBypass.request(); }
    void infoButtonClicked() override;

    ParamSlider* addKnob (PluginParameter* parameter, const juce::String& name, double interval, bool popup);
    ParamSlider* addZoneKnob (PluginParameter* parameter, const juce::String& name, int zoneTarget, bool popup);
    ParamButton* addSwitch (const juce::String& name, PluginParameter* parameter);
    void setButtonText (const juce::String& text);
    int countMissingZones() const;
    void showPresentation (bool multisample);

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    MultiSamplePatchData& patchData;
    PyxMultiSamplerOscData& slotData;
    const int oscillatorIndex, slot;
    PluginParameter* const filterBypass;
    pyx::controls::ControlUpdate followBypass { [this] { refresh(); } };

    NavigationArrowsComp arrows { nullptr };
    juce::TextButton sampleButton { "samplerOscComboBox" };
    FileMissingComp fileMissing;
    std::unique_ptr<PyxSamplerDisplay> display;
    StripImageButton clearButton { "samplerClear" };
    juce::OwnedArray<ParamSlider> knobs;
    juce::OwnedArray<ParamButton> switches;
    ParamSlider *startKnob = nullptr, *endKnob = nullptr, *loopStartKnob = nullptr, *crossfadeKnob = nullptr;
    ParamSlider *filterMixKnob = nullptr, *velocityKnob = nullptr, *keyTrackKnob = nullptr, *panKnob = nullptr;
    ParamSlider *gainKnob = nullptr, *octaveKnob = nullptr, *semiKnob = nullptr, *fineKnob = nullptr;
    ParamButton *reverseButton = nullptr, *retriggerButton = nullptr, *loopButton = nullptr;
    std::unique_ptr<juce::FileChooser> relinkChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSamplerOscComponent)
};
