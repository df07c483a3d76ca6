/*
 * Keeps one slider and one parameter in step. A user's move reaches valueChanged, which writes the
 * slider's proportion of length to the parameter as its normalised value. A change made elsewhere
 * reaches parameterChanged, possibly on another thread, which only asks for an update;
 * updateFromParameter then moves the slider silently, so the two directions cannot feed each
 * other. The pop-up number box sends its value and its text through the slider and so takes the
 * same path.
 */
#include "ui/controls/parameters/ParamSlider.h"

#include "core/parameters/FloatParameter.h"
#include "ui/controls/numbers/ValueText.h"
#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"

#include <cmath>
#include <limits>

namespace
{
bool isLinearStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearVertical
        || style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}
} // namespace

ParamSlider::ParamSlider (PluginParameter* p, juce::Slider::SliderStyle style,
                          juce::Slider::TextEntryBoxPosition textBoxPosition, juce::UndoManager* undo)
    : StripImageSlider (style, textBoxPosition),
      parameter (p),
      undoManager (undo)
{
    setBufferedToImage (true);
    setPopupDisplayEnabled (true, false, nullptr, 2000);

    const auto minimum = (double) parameter->getMinimum();
    const auto maximum = (double) parameter->getMaximum();
    // The range has to be set before updateFromParameter, because the slider clamps every value to
    // it.
    setRange (minimum, maximum, 0.0);
    setTextValueSuffix (parameter->getLabel());

    if (auto* floatParameter = dynamic_cast<FloatParameter*> (parameter))
        setSkewFactor (floatParameter->getSkew(), false);

    setDoubleClickReturnValue (true, parameter->normalisedToReal (parameter->getDefaultValue()),
                               juce::ModifierKeys::altModifier);

    const auto numSteps = parameter->getNumSteps();

    // The largest int stands for a continuous parameter, which keeps interval 0. Otherwise n steps
    // leave n - 1 gaps: 0 to 10 in 11 steps gives an interval of 1. One step would divide by zero.
    if (numSteps != std::numeric_limits<int>::max() && numSteps > 1)
        setRange (minimum, maximum, std::abs (maximum - minimum) / (numSteps - 1));

    updateFromParameter();
    // Listening starts last, once the range and value are in place.
    parameter->addListener (this);
}

ParamSlider::~ParamSlider()
{
    // Must come first: afterwards no other thread can still be calling into members about to be
    // destroyed.
    pyx::controls::stopListening (*parameter, *this);

    // The pointer is weak, so it is null if the box was already closed. Dismissal is posted as a
    // message, so the box may briefly outlive this slider.
    if (numberBox != nullptr)
        numberBox->dismiss();
}

void ParamSlider::mouseDown (const juce::MouseEvent& e)
{
    // Tested before alt, so a ctrl-alt click does not open the number box.
    if (e.mods.isCtrlDown() || e.mods.isPopupMenu())
        return;

    if (e.mods.isAltDown())
    {
        showNumberControl();
        return;
    }

    juce::Slider::mouseDown (e);

    // Without snapping, a linear drag counts distance moved, so the pointer may run on past the
    // screen's edge. A snapping slider needs the pointer's true position.
    if (isLinearStyle (getSliderStyle()) && ! getSliderSnapsToMousePosition())
        e.source.enableUnboundedMouseMovement (true);
}

void ParamSlider::startedDragging()
{
    // Opened once per drag, so the drag's many edits undo together and apart from earlier ones.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    parameter->beginChangeGesture();
}

void ParamSlider::stoppedDragging()
{
    parameter->endChangeGesture();
}

void ParamSlider::valueChanged()
{
    // The proportion includes the skew. Without skew, 50 in a range of 0 to 200 is written as
    // 0.25.
    PluginParameter::ModifyParamAction::apply (*parameter, (float) valueToProportionOfLength (getValue()), undoManager);
}

double ParamSlider::getValueFromText (const juce::String& text)
{
    // A text that exactly matches one of the parameter's named values wins over reading it as a
    // number.
    for (const auto& [value, valueText] : parameter->valueTexts)
        if (valueText == text)
            return (double) value;

    return valueForTypedReal (*parameter, pyx::valuetext::realFromTyped (*parameter, text), false);
}

double ParamSlider::valueForTypedReal (const PluginParameter& units, float real, bool asNormalised) const
{
    // Tested before the clamp, which would not stop a NaN.
    if (! std::isfinite (real))
        return getValue();

    const auto kept = juce::jlimit (units.getMinimum(), units.getMaximum(), real);
    return asNormalised ? (double) units.realToNormalised (kept) : (double) kept;
}

juce::String ParamSlider::getTextFromValue (double value)
{
    return pyx::valuetext::forDisplay (parameter->getText (parameter->realToNormalised ((float) value), 0));
}

void ParamSlider::parameterChanged (PluginParameter*, double, double)
{
    followParameter.request();
}

void ParamSlider::updateFromParameter()
{
    // The dead band ignores rounding differences between float and double. An interval of 0.5
    // tolerates 0.125; a continuous slider, with interval 0, tolerates 0.000001.
    const auto real = (double) parameter->getRealValue();

    if (std::abs (real - getValue()) > juce::jmax (getInterval() * 0.25, 0.000001))
        setValue (proportionOfLengthToValue (parameter->getValue()), juce::dontSendNotification);
}

void ParamSlider::showNumberControl()
{
    auto* top = getTopLevelComponent();
    auto box = std::make_unique<NumberControl> (*this);

    // Sized from the window: a height of 800 gives a box of 80 by 20.
    const auto a = juce::roundToInt (top->getHeight() * 0.025);
    box->setBounds ((getWidth() - 4 * a) / 2, (getHeight() - a) / 2, 4 * a, a);

    // The call-out box takes ownership, so only a weak pointer is kept. The slider's bounds are
    // converted because the box is placed in the top-level component's coordinates.
    numberBox = &juce::CallOutBox::launchAsynchronously (std::move (box), top->getLocalArea (this, getLocalBounds()), top);
}

//==============================================================================
ParamSlider::NumberControl::NumberControl (ParamSlider& ownerSlider)
    : juce::Slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove),
      owner (&ownerSlider)
{
    setTextBoxStyle (juce::Slider::TextBoxAbove, false, 10, 10);
    setRange (ownerSlider.getMinimum(), ownerSlider.getMaximum(), ownerSlider.getInterval());
    // Silent, so merely opening the box edits nothing.
    setValue (ownerSlider.getValue(), juce::dontSendNotification);

    setColour (juce::Slider::backgroundColourId, juce::Colour (0xff000000));
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff808080));
    setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffd3d3d3));
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff000000));
    setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff808080));
    setLookAndFeel (&lookAndFeel);
}

ParamSlider::NumberControl::~NumberControl()
{
    // The look-and-feel is a member and dies before the base class, so it is detached here.
    setLookAndFeel (nullptr);
}

void ParamSlider::NumberControl::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void ParamSlider::NumberControl::valueChanged()
{
    // The notification runs the slider's own valueChanged, which makes the parameter edit.
    if (auto* slider = owner.getComponent())
        slider->setValue (getValue(), juce::sendNotificationAsync);
}

double ParamSlider::NumberControl::getValueFromText (const juce::String& text)
{
    auto* slider = owner.getComponent();
    return slider != nullptr ? slider->getValueFromText (text) : getValue();
}

juce::String ParamSlider::NumberControl::getTextFromValue (double value)
{
    auto* slider = owner.getComponent();
    return slider != nullptr ? slider->getTextFromValue (value) : juce::Slider::getTextFromValue (value);
}
