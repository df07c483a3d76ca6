#pragma once

#include "effects/modules/delay/Pyxv2delayAudioProcessor.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/effects/editors/FxModuleEditor.h"

#include <array>

// The editor of the three delays. "Delay" and "Ping-Pong" show one time knob
// and eight tempo-division buttons ("syncButton1" .. "syncButton8", one lit
// at a time: the division Ctrl2 holds); "Dual Delay" shows a left and a right
// time knob ("sliderDelayL", "sliderDelayR") and no buttons. The sync switch
// "buttonSyncOn" (Ctrl3) decides whether a time knob shows milliseconds or
// divisions: each time knob is a pair at one spot, one of which is shown.
// A division button switches sync on and sets its division.
template <DelayProcessorType type>
class Pyxv2delayAudioProcessorEditor : public FxModuleEditor,
                                       private juce::Button::Listener
{
public:
    static constexpr int numSyncButtons = 8;
    static constexpr bool hasSyncButtons = type != DelayProcessorType::dualDelay;

    explicit Pyxv2delayAudioProcessorEditor (Pyxv2delayAudioProcessor<type>& moduleToEdit);
    ~Pyxv2delayAudioProcessorEditor() override;

    // Sync button k (0-based), or null in a "Dual Delay" editor.
    StripImageToggle* getSyncButton (int index) const noexcept { return syncButtons[(size_t) index].get(); }

private:
    void refreshFromControls() override;
    void buttonClicked (juce::Button* button) override;
    bool isSynced() const noexcept { return control (3).isOn(); }

    Pyxv2delayAudioProcessor<type>& delay;
    // The knobs shown without sync (milliseconds) and with it (divisions):
    // one pair in "Delay" and "Ping-Pong", a left and a right pair in
    // "Dual Delay".
    std::vector<FxSlider*> timeKnobs, divisionKnobs;
    std::unique_ptr<ParamButton> syncSwitch;
    std::array<std::unique_ptr<StripImageToggle>, numSyncButtons> syncButtons;
};

extern template class Pyxv2delayAudioProcessorEditor<DelayProcessorType::delay>;
extern template class Pyxv2delayAudioProcessorEditor<DelayProcessorType::pingPong>;
extern template class Pyxv2delayAudioProcessorEditor<DelayProcessorType::dualDelay>;
