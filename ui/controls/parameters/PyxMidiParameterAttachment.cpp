/*
 * Converts between the slider, which works in real units, and the parameter edits and shared
 * value, which are normalised. Slider callbacks edit the parameter, while changes of the other two
 * set the slider silently and so do not come back as edits. Slider and parameter are held by plain
 * pointers and must outlive the attachment.
 */
#include "ui/controls/parameters/PyxMidiParameterAttachment.h"

#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"

PyxMidiParameterAttachment::PyxMidiParameterAttachment (juce::Slider& s, PluginParameter& p, const juce::Value& v,
                                                        juce::UndoManager* undo)
    : parameter (&p),
      slider (&s),
      undoManager (undo)
{
    // Shares the source of v rather than copying its content, so later changes to it are heard.
    // Listeners are added only after this set-up, so binding triggers none of the callbacks.
    value.referTo (v);
    slider->setRange (parameter->getMinimum(), parameter->getMaximum(), 0.0);
    slider->setValue (parameter->getRealValue(), juce::dontSendNotification);

    slider->addListener (this);
    value.addListener (this);
    parameter->addListener (this);
}

PyxMidiParameterAttachment::~PyxMidiParameterAttachment()
{
    slider->removeListener (this);
    value.removeListener (this);
    pyx::controls::stopListening (*parameter, *this);
}

void PyxMidiParameterAttachment::sliderValueChanged (juce::Slider*)
{
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    PluginParameter::ModifyParamAction::apply (*parameter, parameter->realToNormalised ((float) slider->getValue()),
                                               undoManager);
}

void PyxMidiParameterAttachment::sliderDragStarted (juce::Slider*)
{
    parameter->beginChangeGesture();
}

void PyxMidiParameterAttachment::sliderDragEnded (juce::Slider*)
{
    // Applied before the gesture ends, so the host sees the return as part of the drag. The value
    // is already normalised and needs no conversion.
    if (returnOnRelease)
        PluginParameter::ModifyParamAction::apply (*parameter, (float) (double) value.getValue(), undoManager);

    parameter->endChangeGesture();
}

void PyxMidiParameterAttachment::valueChanged (juce::Value&)
{
    slider->setValue (parameter->normalisedToReal ((float) (double) value.getValue()), juce::dontSendNotification);
}

void PyxMidiParameterAttachment::parameterChanged (PluginParameter*, double realValue, double)
{
    // Stored before the request, so the update finds this value or a newer one.
    lastValue.store ((float) realValue);
    followParameter.request();
}
