#pragma once

#include "effects/rack/FxModule.h"
#include "ui/controls/hints/EmptyListHint.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/NavigationArrowsComp.h"

#include <array>
#include <memory>

class SkinData;

// The panel of one rack slot (an insert or a send): the effect type menu with
// its arrows, the gain, dry/wet and send knobs, the post-send switch (inserts
// only), the output meters, and either the hosted module's own editor or,
// for a module without one, a knob for each control the module uses, named
// as the module names it. The skin's "FX/<folder>/layout.xml" of the current
// type lays the panel (and a hosted editor) out.
//
// Message thread only. The slot announces type changes on the message thread
// and keeps the old module alive until effectAboutToChange has returned, so
// the hosted editor always goes before its module.
class PyxFxModuleComponent : public juce::Component,
                             private juce::ComboBox::Listener,
                             private FxModule::Listener,
                             private PluginParameter::Listener
{
public:
    static constexpr int numControls = 8;

    // sendLevels: one knob per entry (null: none); isInsert: offer post-send.
    PyxFxModuleComponent (FxModule& slot, const juce::Array<PluginParameter*>& sendLevels, bool isInsert);
    ~PyxFxModuleComponent() override;

    // Remembers the skin and lays the panel out from its layout of the
    // current type, now and on every later resize or type change (the skin
    // keeps the layout parsed).
    void applySkin (const SkinData* skinToUse);

    // Brings the panel in line with the slot's current effect.
    void updateFromSlot();

    FxModule& getSlot() const noexcept { return slot; }
    juce::Label& getIndexLabel() noexcept { return indexLabel; }
    // Shown while the slot holds no effect.
    juce::Label& getEmptyHint() noexcept { return emptyHint; }
    juce::ComboBox& getTypeComboBox() noexcept { return typeComboBox; }
    NavigationArrowsComp& getTypeArrows() noexcept { return typeArrows; }
    juce::Component* getHostedEditor() const noexcept { return hostedEditor.get(); }
    // Send label i (0-based), or null.
    juce::Label* getSendLabel (int index) const noexcept { return sendLabels[index]; }
    int getNumSendLabels() const noexcept { return sendLabels.size(); }

    void resized() override;
    void parentHierarchyChanged() override;

private:
    void comboBoxChanged (juce::ComboBox* box) override;
    void effectAboutToChange (FxModule* changing) override;
    void effectChanged (FxModule* changed, int newType) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    void showControls (bool hostsModule);
    void updateSendsEnabled();
    void applySkinLayout();
    void placeSendLabels();

    FxModule& slot;
    const SkinData* skin = nullptr;
    const bool isInsert;

    juce::ImageComponent blankBackground;
    EmptyListHint emptyHint { "Empty slot: choose an effect in the menu above" };
    juce::Label indexLabel;
    juce::ComboBox typeComboBox;
    NavigationArrowsComp typeArrows { &typeComboBox };

    std::unique_ptr<juce::AudioProcessorEditor> hostedEditor;
    std::unique_ptr<ParamSlider> inputGainKnob, outputGainKnob, dryWetKnob;
    std::array<std::unique_ptr<ParamSlider>, numControls> controlKnobs;
    std::array<std::unique_ptr<juce::Label>, numControls> controlLabels;
    std::unique_ptr<ParamButton> postSendToggle;
    std::unique_ptr<juce::Label> postSendLabel; // inserts only, like the switch
    PluginParameter* postSendParameter = nullptr;
    juce::OwnedArray<ParamSlider> sendKnobs;
    juce::OwnedArray<juce::Label> sendLabels;
    std::unique_ptr<PeakMeterComponent> outputMeterL, outputMeterR;

    pyx::controls::ControlUpdate followPostSend { [this] { updateSendsEnabled(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxFxModuleComponent)
};
