/*
 * Builds the knobs and switches that panels share and holds small helpers for their messages,
 * scale and refresh timers. makeKnob creates a slider and leaves the set-up to configureKnob, so a
 * slider made elsewhere can be given the same behaviour.
 */
#include "ui/panels/PanelControls.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/strips/StripImageToggle.h"

namespace pyx::panels
{
std::unique_ptr<ParamSlider> makeKnob (PluginParameter* parameter, const juce::String& name, double interval,
                                       juce::UndoManager* undoManager, juce::Component& popupParent, bool popup)
{
    auto knob = std::make_unique<ParamSlider> (parameter, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox,
                                               undoManager);
    configureKnob (*knob, name, interval, popupParent, popup);
    // The parent component does not own its children: the caller must keep this pointer, and
    // destroying the knob takes it off the panel.
    return knob;
}

void configureKnob (ParamSlider& knob, const juce::String& name, double interval, juce::Component& popupParent,
                    bool popup)
{
    knob.setName (name);
    // Keeps the slider's present minimum and maximum and changes only the interval.
    knob.setRange (knob.getMinimum(), knob.getMaximum(), interval);
    knob.setPopupDisplayEnabled (popup, false, popup ? &popupParent : nullptr, 2000);
    popupParent.addAndMakeVisible (knob);
}

std::unique_ptr<ParamButton> makeSwitch (const juce::String& name, PluginParameter* parameter,
                                         juce::UndoManager* undoManager, juce::Component& panel)
{
    auto* toggle = new StripImageToggle ({});
    toggle->setClickingTogglesState (true);
    auto button = std::make_unique<ParamButton> (name, toggle, parameter, undoManager, 0);
    panel.addAndMakeVisible (*button);
    return button;
}

juce::String makeLoadFailedText (const juce::String& path)
{
    // The unchecked factory also accepts text that is not an absolute path: "Pad.wav" gives "Load
    // failed: Pad".
    return "Load failed: " + juce::File::createFileWithoutCheckingPath (path).getFileNameWithoutExtension();
}

float uiScaleOf (juce::Component& component)
{
    // The look-and-feel found may be inherited from a parent or be the default one, hence the
    // checked cast.
    auto* lookAndFeel = dynamic_cast<PyxLookAndFeel*> (&component.getLookAndFeel());
    return lookAndFeel != nullptr ? lookAndFeel->uiScale : 1.0f;
}

void runWhileShowing (juce::Timer& timer, bool isShowing, const std::function<void()>& refreshNow)
{
    if (! isShowing)
    {
        timer.stopTimer();
        return;
    }

    // Drawn before the timer starts, so no stale content shows for the first 40 ms; an empty
    // function is allowed.
    if (refreshNow)
        refreshNow();

    timer.startTimer (40);
}
} // namespace pyx::panels
