#pragma once

#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/strips/NavigationArrowsComp.h"
#include "ui/panels/envelopes/AdsrParamSlider.h"

class PyxAudioProcessor;
struct EnvelopeParameters;

// The panel of one ADSR envelope: a style menu with arrows, faders for
// attack, decay, sustain and release, knobs for curve, velocity and, where
// the envelope has one, amount. Every child is named after the panel, so the
// skin places the panels of one kind ("ModEnv") alike.
class PyxAdsrComponent : public juce::Component
{
public:
    PyxAdsrComponent (const juce::String& panelName, PyxAudioProcessor& processor, EnvelopeParameters& envelope);
    ~PyxAdsrComponent() override;

    void resized() override;

    // The sliders whose value pop-ups the editor shows inside itself.
    juce::Array<juce::Slider*> getSliders() const;

private:
    juce::UndoManager* const undoManager;
    std::unique_ptr<ParamComboBox> styleMenu;
    std::unique_ptr<NavigationArrowsComp> styleArrows;
    std::unique_ptr<AdsrParamSlider> attack, decay;
    std::unique_ptr<ParamSlider> sustain;
    std::unique_ptr<AdsrParamSlider> release;
    std::unique_ptr<ParamSlider> curve, velocity, amount;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxAdsrComponent)
};
