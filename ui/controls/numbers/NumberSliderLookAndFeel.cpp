/*
 * Turns a slider into a box of text by leaving its track and knob unpainted and letting its label
 * do the visible work. The layout gives the label the slider's full bounds, and drawLabel writes
 * the slider's current value instead of the label's own text. The label receives the mouse and
 * passes presses, drags and wheel moves to the slider, whose own code changes the value. Both
 * sides find the slider by walking up the label's parents at each call, so no pointer to it is
 * stored.
 */
#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

#include <cmath>

namespace
{
// Disabled wins over hover, and hover only decides which colour id is looked up. With
// fromAncestors the order is the slider, its nearest parent that sets the id, then the
// look-and-feel.
juce::Colour findValueColour (juce::Slider& slider, bool fromAncestors)
{
    if (! slider.isEnabled()) // also when an ancestor is disabled
        return juce::Colour (0xff555555).darker (0.4f);

    const auto hovered = slider.isMouseOverOrDragging() || slider.isMouseOver();
    const auto* property = hovered ? "textHighlightColourId" : "textColourId";
    const auto fallback = hovered ? juce::Slider::textBoxHighlightColourId : juce::Slider::textBoxTextColourId;
    // The property holds a colour id, not a colour, so one slider can point its value text at
    // another id than the text box default.
    const int id = slider.getProperties().getWithDefault (property, (int) fallback);

    // findColour on the slider would go straight from it to the look-and-feel, so the parents have
    // to be walked here.
    if (fromAncestors && ! slider.isColourSpecified (id))
        for (auto* c = slider.getParentComponent(); c != nullptr; c = c->getParentComponent())
            if (c->isColourSpecified (id))
                return c->findColour (id);

    return slider.findColour (id);
}
} // namespace

NumberSliderLookAndFeel::~NumberSliderLookAndFeel() = default;

void NumberSliderLookAndFeel::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) {}

void NumberSliderLookAndFeel::drawLinearSlider (juce::Graphics&, int, int, int, int, float, float, float,
                                                juce::Slider::SliderStyle, juce::Slider&)
{
}

void NumberSliderLookAndFeel::drawRotarySlider (juce::Graphics&, int, int, int, int, float, float, float, juce::Slider&)
{
}

juce::Slider::SliderLayout NumberSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    return { slider.getLocalBounds(), slider.getLocalBounds() };
}

juce::Label* NumberSliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The slider takes ownership of the label.
    auto* label = new SliderLabelComp();
    label->setJustificationType (juce::Justification::centred);
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    label->setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    label->setColour (juce::Label::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    label->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::TextEditor::backgroundColourId, slider.findColour (juce::Slider::textBoxBackgroundColourId));
    label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));
    label->setInterceptsMouseClicks (true, false);
    return label;
}

juce::Font NumberSliderLookAndFeel::getNumberFont (juce::Component& component)
{
    // A component 20 high gets a font 18 high; the lower limit keeps the font height above zero
    // while the component has no size.
    return juce::Font (juce::jlimit (0.1f, 10000.0f, 0.9f * (float) component.getHeight()));
}

void NumberSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    auto* slider = label.findParentComponentOfClass<juce::Slider>();

    // A label that is not inside a slider has no value to show and is drawn as an ordinary label.
    if (slider == nullptr)
    {
        juce::LookAndFeel_V2::drawLabel (g, label);
        return;
    }

    g.setColour (findValueColour (*slider, valueColourFromAncestors));

    const auto font = getNumberFont (*slider);
    g.setFont (font);
    // Kept on the label as well, for an editor opened on it later. Setting the same font again
    // causes no repaint, so doing this while painting does not loop.
    label.setFont (font);

    // The box fills a number box; under a knob it is the knob's text box.
    const auto text = slider->getTextFromValue (slider->getValue());
    const auto tw = (int) std::ceil (font.getStringWidthFloat (text));
    const auto width = label.getWidth();
    const auto height = label.getHeight();

    if (width >= height)
    {
        // In a box 60 wide, a text 24 wide starts at 18. A text wider than the box gives a
        // negative start and overhangs both sides equally.
        const auto x = juce::roundToInt ((width - tw) * 0.5);
        g.drawText (text, x, 0, width, height, juce::Justification::left, false);
        return;
    }

    // A tall box: the value reads from bottom to top, centred along the height.
    const auto y0 = juce::roundToInt ((height - tw) * 0.5);
    // The quarter turn sends the text's x axis upward and its y axis to the right, so the text
    // starts at height - y0. With a height of 100 and a text 40 long, y0 is 30 and the text runs
    // from 70 up to 30.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi)
                        .translated (0.0f, (float) (height - y0)));
    // Width and height are swapped because the rectangle is given in the turned axes.
    g.drawText (text, 0, 0, height, width, juce::Justification::topLeft, false);
}

//==============================================================================
NumberSliderLookAndFeel::SliderLabelComp::SliderLabelComp() : juce::Label ({}, {}) {}
NumberSliderLookAndFeel::SliderLabelComp::~SliderLabelComp() = default;

juce::Slider* NumberSliderLookAndFeel::SliderLabelComp::findSlider() const
{
    // Null while the label has no slider above it, so each caller checks.
    return findParentComponentOfClass<juce::Slider>();
}

// The hover colour is chosen while painting, so entering and leaving only have to ask for a
// repaint.
void NumberSliderLookAndFeel::SliderLabelComp::mouseEnter (const juce::MouseEvent&) { repaint(); }
void NumberSliderLookAndFeel::SliderLabelComp::mouseExit (const juce::MouseEvent&)  { repaint(); }

void NumberSliderLookAndFeel::SliderLabelComp::mouseDown (const juce::MouseEvent& e)
{
    // The event is converted to the slider's coordinates, since the slider measures its drag in
    // its own space.
    if (auto* slider = findSlider())
        slider->mouseDown (e.getEventRelativeTo (slider));

    repaint();
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* slider = findSlider())
        slider->mouseDrag (e.getEventRelativeTo (slider));
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseUp (const juce::MouseEvent& e)
{
    if (auto* slider = findSlider())
    {
        // Only a click released inside the label without a drag opens the editor; a press that
        // moved the value must not.
        if (isEditableOnSingleClick() && isEnabled() && contains (e.getPosition())
            && ! e.mouseWasDraggedSinceMouseDown() && ! e.mods.isPopupMenu())
            showEditor();

        // Sent whether or not the editor opened, so that the slider can end what its mouseDown
        // began.
        slider->mouseUp (e.getEventRelativeTo (slider));
    }

    repaint();
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* slider = findSlider())
    {
        if (isEditableOnDoubleClick() && isEnabled() && ! e.mods.isPopupMenu())
            showEditor();

        // The slider's own double-click action, if it has one set, runs in addition to the editor.
        slider->mouseDoubleClick (e.getEventRelativeTo (slider));
    }
}

void NumberSliderLookAndFeel::SliderLabelComp::mouseWheelMove (const juce::MouseEvent& e,
                                                               const juce::MouseWheelDetails& wheel)
{
    if (auto* slider = findSlider())
        slider->mouseWheelMove (e.getEventRelativeTo (slider), wheel);
}

void NumberSliderLookAndFeel::SliderLabelComp::editorShown (juce::TextEditor* textEditor)
{
    // The background is searched for through the parents too, and the editor takes the label's
    // justification so the typed number sits as the label is aligned.
    textEditor->setColour (juce::TextEditor::backgroundColourId, findColour (juce::Slider::backgroundColourId, true));
    textEditor->setJustification (getJustificationType());
}
