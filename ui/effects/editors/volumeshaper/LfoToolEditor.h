#pragma once

#include "effects/rack/volumeshaper/LfoToolProcessor.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/FxSlider.h"
#include "ui/controls/strips/StripImageToggle.h"

#include <memory>

// The editor of the "Pumpwise" volume shaper, hosted by the slot panel: the
// sync mode (Ctrl 1) and the curve (Ctrl 3) as two rows of radio buttons, the
// sync length (Ctrl 2, four stops) and the phase (Ctrl 4) as knobs with the
// module's own value texts. Edits go straight to the Ctrl parameters and the
// host, without undo. The skin places and paints every child by its name.
// Message thread; the Ctrls may change on any thread.
class LfoToolEditor : public juce::AudioProcessorEditor,
                      private juce::Button::Listener,
                      private PluginParameter::Listener
{
public:
    explicit LfoToolEditor (LfoToolProcessor& module);
    ~LfoToolEditor() override;

    void resized() override;

    juce::Button& getSyncTypeButton (int index) noexcept { return *syncTypeButtons[index]; }
    juce::Button& getCurveButton (int index) noexcept { return *curveButtons[index]; }
    juce::Slider& getSyncValueSlider() noexcept { return *syncValueSlider; }

    // Shows the choices Ctrl 1 and Ctrl 3 hold, as every change does.
    void refresh();

private:
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    // One row of radio buttons, one per choice of its module parameter.
    struct ChoiceRow
    {
        PluginParameter* control;
        IntParameter* choices;
        juce::OwnedArray<StripImageToggle>& buttons;
        int shown = -1;
    };

    void addButtons (ChoiceRow& row, const juce::String& name, int radioGroup);
    void showChoiceOf (ChoiceRow& row);

    juce::ImageComponent background;
    juce::OwnedArray<StripImageToggle> syncTypeButtons, curveButtons;
    std::unique_ptr<FxSlider> syncValueSlider, phaseSlider;
    ChoiceRow syncType, curve;
    pyx::controls::ControlUpdate followControls { [this] { refresh(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoToolEditor)
};
