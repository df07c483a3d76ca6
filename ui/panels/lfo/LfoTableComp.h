#pragma once

#include "core/parameters/PluginParameter.h"
#include "ui/controls/parameters/ControlUpdate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The LFO panel's shape view: one cycle of the chosen shape, rotated by the
// phase offset, drawn as a filled outline, with a 4 x 4 dot where the newest
// voice's LFO is. Message thread; a shape change from another thread is
// taken up at the controls' next poll.
class LfoTableComp : public juce::Component,
                     private PluginParameter::Listener
{
public:
    explicit LfoTableComp (PluginParameter& shapeParameter);
    ~LfoTableComp() override;

    // 0..1 of a cycle; the preview starts that far into the shape.
    void setPhaseOffset (float normalisedOffset);
    float getPhaseOffset() const noexcept { return phaseOffset; }

    // Where the LFO is, 0..1, or below 0 for no voice to follow: moves and
    // shows or hides the dot.
    void setPlayPosition (float position);

    // Rebuilds the preview samples and the outline (message thread).
    void updatePreview();

    const std::vector<float>& getPreview() const noexcept { return preview; }
    const juce::Path& getOutline() const noexcept { return outline; }
    juce::Component& getMarker() noexcept { return marker; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Marker : juce::Component
    {
        void paint (juce::Graphics& g) override;
    };

    void parameterChanged (PluginParameter*, double, double) override { followShape.request(); }
    void rebuildOutline();

    PluginParameter& shape;
    std::vector<float> preview;
    juce::Path outline;
    float playPosition = 0.0f;
    float phaseOffset = 0.0f;
    Marker marker;
    pyx::controls::ControlUpdate followShape { [this] { updatePreview(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoTableComp)
};
