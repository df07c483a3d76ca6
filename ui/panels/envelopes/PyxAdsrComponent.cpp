/*
 * Builds the controls of one envelope from its EnvelopeParameters and hands the processor's undo
 * manager to each parameter control. getSliders returns the faders and knobs in a fixed order,
 * which resized uses as their order from left to right. The amount knob is optional, and both the
 * list and the column width depend on whether it exists.
 */
#include "ui/panels/envelopes/PyxAdsrComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/panels/PanelControls.h"

namespace
{
// One item per step of the choice parameter that has a text, item ID = step + 1.
juce::ComboBox* makeChoiceMenu (const PluginParameter& parameter)
{
    auto* box = new juce::ComboBox();

    for (int step = 0; step < parameter.getNumSteps(); ++step)
    {
        // Steps without a text are skipped but keep their number: texts for steps 0 and 2 give IDs
        // 1 and 3. The + 1 keeps step 0 off ID 0, which ComboBox reserves for no selection.
        const auto text = parameter.valueTexts.find (step);

        if (text != parameter.valueTexts.end() && text->second.isNotEmpty())
            box->addItem (text->second, step + 1);
    }

    return box;
}

std::unique_ptr<AdsrParamSlider> makeFader (PluginParameter* parameter, const juce::String& name, bool wholeMs,
                                            juce::UndoManager* undo, juce::Component& panel)
{
    auto fader = std::make_unique<AdsrParamSlider> (parameter, undo, wholeMs);
    pyx::panels::configureKnob (*fader, name, fader->getInterval(), panel);
    // With snapping off, a drag moves the fader from its current value instead of jumping to the
    // click.
    fader->setSliderSnapsToMousePosition (false);
    return fader;
}
} // namespace

PyxAdsrComponent::PyxAdsrComponent (const juce::String& panelName, PyxAudioProcessor& processor,
                                    EnvelopeParameters& envelope)
    : undoManager (&processor.undoManager)
{
    setName (panelName);

    styleMenu = std::make_unique<ParamComboBox> (panelName + "TypeComboBox", makeChoiceMenu (*envelope.style),
                                                 envelope.style, undoManager);
    addAndMakeVisible (*styleMenu);

    // The arrows take the menu's combo box, so the menu is built first. Z-order 0 puts them at the
    // back.
    styleArrows = std::make_unique<NavigationArrowsComp> (&styleMenu->getComboBox());
    addAndMakeVisible (*styleArrows, 0);
    styleArrows->setName (panelName + "TypeComboBoxArrows");

    attack = makeFader (envelope.attack, panelName + "AttackFader", true, undoManager, *this);
    decay = makeFader (envelope.decay, panelName + "DecayFader", true, undoManager, *this);
    sustain = std::make_unique<ParamSlider> (envelope.sustain, juce::Slider::LinearVertical, juce::Slider::NoTextBox,
                                             undoManager);
    pyx::panels::configureKnob (*sustain, panelName + "SustainFader", sustain->getInterval(), *this);
    sustain->setSliderSnapsToMousePosition (false);
    release = makeFader (envelope.release, panelName + "ReleaseFader", false, undoManager, *this);

    curve = pyx::panels::makeKnob (envelope.curve, panelName + "CurveKnob", 0.01, undoManager, *this);
    velocity = pyx::panels::makeKnob (envelope.velocity, panelName + "VeloKnob", 0.01, undoManager, *this);

    if (envelope.amount != nullptr)
        amount = pyx::panels::makeKnob (envelope.amount, panelName + "AmountKnob", 0.01, undoManager, *this);
}

PyxAdsrComponent::~PyxAdsrComponent()
{
    // Reverse order of making, so the arrows go before the menu whose combo box they were given.
    amount.reset();
    velocity.reset();
    curve.reset();
    release.reset();
    sustain.reset();
    decay.reset();
    attack.reset();
    styleArrows.reset();
    styleMenu.reset();
}

juce::Array<juce::Slider*> PyxAdsrComponent::getSliders() const
{
    juce::Array<juce::Slider*> sliders { attack.get(), decay.get(), sustain.get(), release.get(), curve.get(),
                                         velocity.get() };

    if (amount != nullptr)
        sliders.add (amount.get());

    return sliders;
}

void PyxAdsrComponent::resized()
{
    const auto width = juce::jmax (0, getWidth() - 8);
    const auto height = juce::jmax (0, getHeight() - 8);
    const auto sliders = getSliders();
    // Integer division may leave a rest: a panel 608 wide with an amount knob has 600 / 7 = 85 per
    // column, and 5 pixels stay free at the right.
    const auto column = width / (amount != nullptr ? 7 : 6);

    auto x = 4;

    for (auto* slider : sliders)
    {
        // x - 4 is the width already used, so no slider reaches past the inner width.
        const auto w = juce::jmin (column, juce::jmax (0, width - (x - 4)));
        slider->setBounds (x, 4, w, height);
        x += w;
    }
}
