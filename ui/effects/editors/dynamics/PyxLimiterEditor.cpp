/*
 * Builds the limiter's controls on the slot's first four Ctrl parameters, with meters fed by the
 * module, and keeps the threshold fader on a different look-and-feel from the rest. The
 * constructor makes the children first and sets the editor's own look last. From then on a change
 * of parent or of look leads to followSurroundingLook, which gives the parent's look to the
 * threshold alone.
 */
#include "ui/effects/editors/dynamics/PyxLimiterEditor.h"

#include "ui/effects/editors/EditorControls.h"
#include "ui/panels/PanelControls.h"

PyxLimiterEditor::PyxLimiterEditor (PyxLimiter& module)
    : juce::AudioProcessorEditor (module)
{
    const auto& ctrl = module.getSlotParameters().ctrl;
    using pyx::fx::makeFxSlider;
    constexpr auto fader = juce::Slider::LinearVertical;

    background.setName ("background");
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);

    thresholdSlider = makeFxSlider (ctrl[0], module.threshold, fader, "sliderThreshold", *this);
    pyx::fx::markAsThreshold (*thresholdSlider);
    releaseSlider = makeFxSlider (ctrl[1], module.release, fader, "sliderRelease", *this);
    lookAheadSlider = makeFxSlider (ctrl[2], module.lookAhead, fader, "sliderLookahead", *this);
    softClipButton = pyx::panels::makeSwitch ("buttonSoftclip", ctrl[3], nullptr, *this);
    softClipButton->showOnFromHalf(); // the limiter clips softly from 0.5

    grMeter = std::make_unique<KickCompressorMeterComponent> (module.limiter);
    grMeter->showIn (*this, "grMeter");
    meterL = pyx::fx::makeLevelMeter (module.inputMeters[0], "meterL", *this);
    meterR = pyx::fx::makeLevelMeter (module.inputMeters[1], "meterR", *this);

    setSize (pyx::fx::editorWidth, pyx::fx::editorHeight);
    // Stays after the children are made: setting a look calls lookAndFeelChanged, which restyles
    // the threshold fader.
    setLookAndFeel (&lookAndFeel);
}

PyxLimiterEditor::~PyxLimiterEditor()
{
    thresholdSlider->setLookAndFeel (nullptr);
    // JUCE expects no component to use a look-and-feel that is being destroyed, so the editor lets
    // go of its member first.
    setLookAndFeel (nullptr);
}

void PyxLimiterEditor::resized()
{
    background.setBounds (getLocalBounds());
}

void PyxLimiterEditor::parentHierarchyChanged()
{
    followSurroundingLook();
}

// Also reached when the look around the editor changes (a new skin).
void PyxLimiterEditor::lookAndFeelChanged()
{
    followSurroundingLook();
}

void PyxLimiterEditor::followSurroundingLook()
{
    // There is nothing to restyle until the constructor has made the fader.
    if (thresholdSlider == nullptr)
        return;

    auto* parent = getParentComponent();
    // Without a parent the null look makes the fader inherit again, which gives it the editor's
    // own look.
    thresholdSlider->setLookAndFeel (parent != nullptr ? &parent->getLookAndFeel() : nullptr);
}
