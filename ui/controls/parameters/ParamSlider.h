#pragma once

#include "ui/controls/numbers/NumberSliderLookAndFeel.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "core/parameters/PluginParameter.h"

// The knob or fader bound to one parameter. It shows the parameter's real
// value, writes every user change back as an undoable edit (or straight to the
// parameter without an undo manager), brackets drags with the host's change
// gestures, follows changes from anywhere, and opens a pop-up number box on an
// alt-click. Owned by its panel; the parameter outlives it.
class ParamSlider : public StripImageSlider,
                    public PluginParameter::Listener
{
public:
    // The pop-up number box of an alt-click, owned by its call-out box. It
    // holds its slider weakly: once the slider is gone (its panel replaced)
    // the box ignores input, and the slider closes it as it goes.
    class NumberControl : public juce::Slider
    {
    public:
        explicit NumberControl (ParamSlider& owner);
        ~NumberControl() override;

        void paint (juce::Graphics& g) override;
        void valueChanged() override;
        double getValueFromText (const juce::String& text) override;
        juce::String getTextFromValue (double value) override;

    private:
        NumberSliderLookAndFeel lookAndFeel;
        const juce::Component::SafePointer<ParamSlider> owner;
    };

    ParamSlider (PluginParameter* parameter, juce::Slider::SliderStyle style,
                 juce::Slider::TextEntryBoxPosition textBoxPosition, juce::UndoManager* undoManager);
    ~ParamSlider() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    // Moves the slider to the parameter's value, without notification, when
    // they differ by more than a quarter of the interval.
    virtual void updateFromParameter();

    // Opens the number box in a call-out box over the top-level component.
    void showNumberControl();

    PluginParameter* getParameter() const noexcept { return parameter; }

protected:
    // The slider value for a typed real value in the units of `units`: the
    // current value when it is no finite number, else the value kept inside
    // the range of units, as a normalised value when asNormalised.
    double valueForTypedReal (const PluginParameter& units, float real, bool asNormalised) const;

    PluginParameter* const parameter;
    juce::UndoManager* const undoManager;

private:
    pyx::controls::ControlUpdate followParameter { [this] { updateFromParameter(); } };
    juce::Component::SafePointer<juce::CallOutBox> numberBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamSlider)
};
