#pragma once

#include "core/parameters/PluginParameter.h"
#include "ui/controls/parameters/ControlUpdate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// Binds a plain slider, a parameter and a value holding a normalised value,
// none of them owned: the performance wheels. User moves of the slider edit
// the parameter (one undo transaction per change); the parameter and the value
// move the slider without notification, binding included. Off the message
// thread only the last value is stored, and one update on the message thread
// shows it. With returnOnRelease, the end of a drag sets the parameter to the
// value held by the value.
class PyxMidiParameterAttachment : public PluginParameter::Listener,
                                   private juce::Slider::Listener,
                                   private juce::Value::Listener
{
public:
    PyxMidiParameterAttachment (juce::Slider& slider, PluginParameter& parameter, const juce::Value& value,
                                juce::UndoManager* undoManager);
    ~PyxMidiParameterAttachment() override;

    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    bool returnOnRelease = false;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void valueChanged (juce::Value& value) override;

    juce::Value value;
    PluginParameter* const parameter;
    juce::Slider* const slider;
    std::atomic<float> lastValue { 0.0f };
    juce::UndoManager* const undoManager;
    pyx::controls::ControlUpdate followParameter { [this] { slider->setValue (lastValue.load(), juce::dontSendNotification); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMidiParameterAttachment)
};
