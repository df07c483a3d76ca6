#pragma once

#include "engine/oscillators/PyxWavetableOscData.h"
#include "ui/controls/meters/ComponentVisibilityWatcher.h"
#include "ui/panels/oscillators/WavetableOutline.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <optional>

class PluginParameter;
class PyxAudioProcessor;
class PyxSynth;
struct OscParameters;

// One main oscillator's current frame, drawn as a filled outline the way the
// oscillator plays it now: the frame the morph position selects (3D tables),
// squeezed by the pulse width, repeated by the sync amount, shifted by the
// phase. While a note sounds it follows the values the newest voice
// publishes, otherwise the parameters. It reads the engine every 40 ms while
// it is shown and never waits on the audio thread.
class PyxWavetableDisplay : public juce::Component,
                            private juce::Timer,
                            private orvane::utils::ComponentVisibilityWatcher,
                            private PyxWavetableOscData::Listener
{
public:
    // What the display draws: sync 0..1, pulse factor 1 - pulse width,
    // morph 0..1 (3D tables), phase 0..1 (other tables).
    struct View
    {
        float sync = 0.0f, pulseFactor = 1.0f, morph = 0.0f, phase = 0.0f;
    };

    PyxWavetableDisplay (PyxAudioProcessor& processor, int oscillatorIndex, OscParameters& parameters,
                         PyxWavetableOscData& data);
    ~PyxWavetableDisplay() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // One tick of the display's timer, callable directly.
    void refresh();

    int getFrameIndex() const noexcept { return frameIndex; }
    const WavetableOutline& getOutline() const noexcept { return outline; }

private:
    void timerCallback() override { refresh(); }
    void componentShowingChanged (juce::Component&, bool isShowing) override;
    void wavetableChanged (PyxWavetableOscData&, juce::ReferenceCountedObjectPtr<PyxWavetable>& table) override;
    void subTableChanged (PyxWavetableOscData&, juce::ReferenceCountedObjectPtr<PyxWavetable>&) override {}

    void takeTable (const PyxWavetable::Ptr& table);
    // The newest voice's values while it plays this oscillator; none when
    // there is no such voice or its state is busy on the audio thread.
    std::optional<View> readVoiceView() const;
    View readParameterView() const;
    void rebuild();

    PyxSynth& synth;
    PyxWavetableOscData& data;
    const int oscillatorIndex;
    PluginParameter* const pulseWidth;
    PluginParameter* const sync;
    PluginParameter* const morph;
    PluginParameter* const phase;

    juce::CriticalSection lock; // the table; taken briefly by the loader thread
    PyxWavetable::Ptr table;
    std::atomic<int> numFrames { 0 };
    std::atomic<bool> threeD { false };
    std::atomic<bool> dirty { false };

    int frameIndex = 0;
    View drawn;
    WavetableOutline outline;
    juce::Path path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxWavetableDisplay)
};
