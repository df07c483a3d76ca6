#pragma once

#include "core/modulation/MacroManager.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/parameters/ParamSlider.h"

#include <array>

class PyxAudioProcessor;

// The four macro knobs with their names. A name label is renamed by a
// double-click; the names live in the processor's macro manager, so every
// panel bound to the same processor shows the same names. The skin places
// the knobs and labels by name ("macroKnob1".., "macroNameLabel1"..).
class PyxMacrosComponent : public juce::Component,
                           public MacroManager::Listener,
                           private juce::Label::Listener
{
public:
    explicit PyxMacrosComponent (PyxAudioProcessor& processor);
    ~PyxMacrosComponent() override;

    // The macro manager's announcement; any thread.
    void macroNameChanged (MacroManager*, int, const juce::String&) override { namesUpdate.request(); }
    void colourChanged() override;

    // What a label shows for a macro's name: "Macro n" for an empty name, the
    // first double space turned into a line break.
    static juce::String getDisplayName (int index, const juce::String& name);

    ParamSlider& getKnob (int index) { return *knobs[index]; }
    juce::Label& getNameLabel (int index) { return nameLabels[(size_t) index]; }

private:
    void labelTextChanged (juce::Label* label) override;
    void applyTextColour();
    void showNames();

    PyxAudioProcessor& processor;
    juce::UndoManager* const undoManager;
    juce::OwnedArray<ParamSlider> knobs;
    std::array<juce::Label, MacroManager::numMacros> nameLabels;
    pyx::controls::ControlUpdate namesUpdate { [this] { showNames(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMacrosComponent)
};
