/*
 * Builds a knob and an editable name label for each macro and keeps the labels in step with the
 * processor's macro manager. An edit passes from the label to setCustomMacroName, and a name
 * announcement requests an update in which showNames reads the names back. The processor must
 * outlive the component, because the destructor still unregisters from its manager.
 */
#include "ui/controls/macros/PyxMacrosComponent.h"

#include "core/PyxAudioProcessor.h"

PyxMacrosComponent::PyxMacrosComponent (PyxAudioProcessor& p)
    : processor (p),
      undoManager (&p.undoManager)
{
    setName ("MacrosComponent");

    for (int i = 0; i < MacroManager::numMacros; ++i)
    {
        auto* knob = knobs.add (new ParamSlider (processor.macros[(size_t) i], juce::Slider::RotaryVerticalDrag,
                                                 juce::Slider::NoTextBox, undoManager));
        knob->setPopupDisplayEnabled (true, false, this, 2000);
        addAndMakeVisible (knob);
        knob->setName ("macroKnob" + juce::String (i + 1));
        knob->setRange (knob->getMinimum(), knob->getMaximum(), 0.01);

        auto& label = nameLabels[(size_t) i];
        label.setName ("macroNameLabel" + juce::String (i + 1));
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false, true, false);
        label.addListener (this);
        addAndMakeVisible (label);
    }

    applyTextColour();
    processor.macroManager.addListener (this);
    showNames();
}

PyxMacrosComponent::~PyxMacrosComponent()
{
    processor.macroManager.removeListener (this);

    for (auto& label : nameLabels)
        label.removeListener (this);
}

juce::String PyxMacrosComponent::getDisplayName (int index, const juce::String& name)
{
    auto text = name.isNotEmpty() ? name : "Macro " + juce::String (index + 1);
    const auto doubleSpace = text.indexOf ("  ");

    // Only the first pair of spaces is replaced, so "Low  Cut" takes two lines. An empty name at
    // index 2 shows "Macro 3".
    if (doubleSpace >= 0)
        text = text.replaceSection (doubleSpace, 2, "\n");

    return text;
}

void PyxMacrosComponent::showNames()
{
    // Setting the text silently matters: a notification would reach labelTextChanged and store a
    // placeholder such as "Macro 1" as a custom name.
    for (int i = 0; i < (int) nameLabels.size(); ++i)
        nameLabels[(size_t) i].setText (getDisplayName (i, processor.macroManager.getCustomMacroName (i)),
                                        juce::dontSendNotification);
}

// The label's text as the edit left it becomes the name, double spaces and all.
void PyxMacrosComponent::labelTextChanged (juce::Label* label)
{
    for (int i = 0; i < (int) nameLabels.size(); ++i)
        if (label == &nameLabels[(size_t) i])
            processor.macroManager.setCustomMacroName (i, label->getText());
}

void PyxMacrosComponent::colourChanged()
{
    applyTextColour();
}

void PyxMacrosComponent::applyTextColour()
{
    // The lookup does not search parent components, so a colour set only on a parent has no
    // effect.
    const auto colour = findColour (juce::Slider::textBoxTextColourId, false);

    for (auto& label : nameLabels)
    {
        label.setColour (juce::Label::textColourId, colour);
        label.setColour (juce::Label::textWhenEditingColourId, colour);
    }
}
