#pragma once

#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"

#include <functional>
#include <memory>

// How the synth panels build their parameter-bound knobs and faders, so every
// panel's controls behave alike.
namespace pyx::panels
{
// A rotary knob without a text box on the parameter's range with the given
// interval (0: continuous), recording its edits on undoManager, its value
// pop-up shown while dragging (never on hover, none when popup is off) inside
// popupParent, named and added visible to popupParent.
std::unique_ptr<ParamSlider> makeKnob (PluginParameter* parameter, const juce::String& name, double interval,
                                       juce::UndoManager* undoManager, juce::Component& popupParent, bool popup = true);

// Gives a made slider the panel's name, interval and pop-up (none when
// popup is off), and adds it visible to popupParent.
void configureKnob (ParamSlider& knob, const juce::String& name, double interval, juce::Component& popupParent,
                    bool popup = true);

// An on/off switch: a strip toggle inside a ParamButton on the parameter,
// named and added visible to panel.
std::unique_ptr<ParamButton> makeSwitch (const juce::String& name, PluginParameter* parameter,
                                         juce::UndoManager* undoManager, juce::Component& panel);

// What a panel names instead of a file that could not be decoded:
// "Load failed: " and the file's name without its extension.
juce::String makeLoadFailedText (const juce::String& path);

// The editor's UI scale, as the look-and-feel holds it (1 under any other).
float uiScaleOf (juce::Component& component);

// A model's report (a matrix tree edited by a state load on the host's
// thread, say): handled at once on the message thread, else left to the
// component's updater, whose handler does the same on the message thread.
template <typename Update>
void followOnMessageThread (juce::AsyncUpdater& updater, Update&& update)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        update();
    else
        updater.triggerAsyncUpdate();
}

// A display's timer runs only while it is shown; showing draws at once.
void runWhileShowing (juce::Timer& timer, bool isShowing, const std::function<void()>& refreshNow);
} // namespace pyx::panels
