/*
 * Assembles the compressor editor's controls and meters and keeps the release knob's enabled state
 * in step with automatic release. A change of that parameter arrives in parameterChanged, which
 * only requests followAutoRelease; that update then runs updateReleaseEnabled.
 */
#include "ui/effects/editors/dynamics/CompFxModuleEditor.h"

#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/effects/editors/EditorControls.h"
#include "ui/panels/PanelControls.h"

CompFxModuleEditor::CompFxModuleEditor (CompFxModule& module)
    : juce::AudioProcessorEditor (module),
      autoReleaseControl (module.getSlotParameters().ctrl[1])
{
    const auto& ctrl = module.getSlotParameters().ctrl;
    using pyx::fx::makeFxSlider;

    background.setName ("background");
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);

    // The ctrl indices are the slot's parameter numbers less one and do not follow the order of
    // creation: release sits on ctrl[4] and attack on ctrl[5].
    thresholdSlider = makeFxSlider (ctrl[0], module.threshold, juce::Slider::LinearVertical, "thresholdSlider", *this);
    pyx::fx::markAsThreshold (*thresholdSlider);
    ratioSlider = makeFxSlider (ctrl[3], module.ratio, juce::Slider::RotaryVerticalDrag, "ratioSlider", *this);
    attackSlider = makeFxSlider (ctrl[5], module.attack, juce::Slider::RotaryVerticalDrag, "attackSlider", *this);
    releaseSlider = makeFxSlider (ctrl[4], module.release, juce::Slider::RotaryVerticalDrag, "relesaseSlider", *this);
    makeupSlider = makeFxSlider (ctrl[2], module.makeup, juce::Slider::RotaryVerticalDrag, "makeupSlider", *this);
    autoReleaseButton = pyx::panels::makeSwitch ("autoRelButton", autoReleaseControl, nullptr, *this);

    grMeter = std::make_unique<SSLCompMeterComponent> (module.compressor);
    grMeter->showIn (*this, "grMeter");
    meterL = pyx::fx::makeLevelMeter (module.inputMeters[0], "meterL", *this);
    meterR = pyx::fx::makeLevelMeter (module.inputMeters[1], "meterR", *this);

    // Listening starts only once releaseSlider exists, because the update it can trigger
    // dereferences that pointer.
    autoReleaseControl->addListener (this);
    // The listener hears of later changes only, so the parameter's present state is applied here
    // once.
    updateReleaseEnabled();
    setSize (pyx::fx::editorWidth, pyx::fx::editorHeight);
}

CompFxModuleEditor::~CompFxModuleEditor()
{
    // Done before the members are destroyed; otherwise a change on another thread could still
    // request an update from an editor that is going away.
    pyx::controls::stopListening (*autoReleaseControl, *this);
}

void CompFxModuleEditor::resized()
{
    background.setBounds (getLocalBounds());
}

void CompFxModuleEditor::parameterChanged (PluginParameter*, double, double)
{
    // This may run off the message thread, so it touches no component. The passed values are
    // ignored because the update reads the parameter afresh.
    followAutoRelease.request();
}

// Automatic release sets the release itself: the control is greyed meanwhile.
void CompFxModuleEditor::updateReleaseEnabled()
{
    // Exactly 0.5 still counts as manual; only values above it mean automatic release.
    const auto manual = autoReleaseControl->getValue() <= 0.5f;

    if (releaseSlider->isEnabled() != manual)
        releaseSlider->setEnabled (manual);
}
