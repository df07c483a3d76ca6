/*
 * Gives the module editors their common base: knobs that set slot controls but take their texts
 * from the module's own parameters, and a list of followed parameters. A derived constructor adds
 * knobs and follows controls; the destructor ends the listening first and then deletes the knobs.
 */
#include "ui/effects/editors/FxModuleEditor.h"

#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/effects/editors/EditorControls.h"

#include <algorithm>
#include <limits>

FxModuleEditor::FxModuleEditor (EffectModule& moduleToEdit)
    : juce::AudioProcessorEditor (moduleToEdit),
      module (moduleToEdit)
{
    background.setName ("background");
    background.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (background);
}

FxModuleEditor::~FxModuleEditor()
{
    for (auto* parameter : followed)
        pyx::controls::stopListening (*parameter, *this);

    // Deletes the knobs in the reverse of the order they were made, which the vector's own
    // destructor does not promise.
    while (! knobs.empty())
        knobs.pop_back();
}

FloatParameterMod& FxModuleEditor::control (int number) const noexcept
{
    // Control 1 is element 0. The number is not checked, so callers must keep to 1 .. 8.
    return *module.getSlotParameters().ctrl[(size_t) number - 1];
}

PluginParameter* FxModuleEditor::ownParameter (const juce::String& parameterID) const
{
    for (auto* parameter : module.getParameters())
        if (auto* own = dynamic_cast<PluginParameter*> (parameter); own != nullptr && own->getParameterID() == parameterID)
            return own;

    return nullptr;
}

FxSlider& FxModuleEditor::addKnob (const Knob& row, bool addAsChild)
{
    auto* own = ownParameter (row.displayParameter);
    jassert (own != nullptr); // the table names a parameter the module lacks
    // Where assertions are compiled out, an unknown ID falls back to the control's own texts.
    auto& display = own != nullptr ? *own : static_cast<PluginParameter&> (control (row.control));
    const auto steps = display.getNumSteps();
    // Five steps give an interval of 0.25 over the range 0 to 1. The largest int is JUCE's default
    // for a continuous parameter, and a single step would divide by zero; both get 0.
    const auto interval = steps > 1 && steps != std::numeric_limits<int>::max() ? 1.0 / (steps - 1) : 0.0;
    auto& knob = *knobs.emplace_back (pyx::fx::makeFxSlider (&control (row.control), &display,
                                                             juce::Slider::RotaryVerticalDrag, row.name, *this,
                                                             interval));

    // Drops only the child link: the knob stays owned by knobs, and the caller can add it later at
    // the depth it wants.
    if (! addAsChild)
        removeChildComponent (&knob);

    return knob;
}

void FxModuleEditor::follow (PluginParameter& parameter)
{
    // A parameter followed twice is listed once, so the destructor stops listening to it once.
    if (std::find (followed.begin(), followed.end(), &parameter) != followed.end())
        return;

    followed.push_back (&parameter);
    parameter.addListener (this);
}

void FxModuleEditor::resized()
{
    background.setBounds (getLocalBounds());
}
